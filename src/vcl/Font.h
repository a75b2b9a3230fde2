#pragma once
// A font as a form or control asks for it: face name, character height in pixels, colour.
#include <windows.h>

#include "vcl/Handles.h"

constexpr COLORREF clWindowText = 0xFF000000;  // the system's window-text colour, looked up when drawn
constexpr COLORREF clRed = RGB(255, 0, 0);
constexpr COLORREF clBlue = RGB(0, 0, 255);

struct TFontSpec {
    const wchar_t* name;
    int height;  // character height in pixels (11 for 8 points at 96 dpi)
    COLORREF color = clWindowText;
    bool underline = false;
};

// "MS Sans Serif" at 8 points: the font of every form and control unless one asks otherwise.
inline const TFontSpec kDefaultFont = {L"MS Sans Serif", 11};

TGdiPtr<HFONT> MakeFont(const TFontSpec& spec);
COLORREF ColorOf(COLORREF color);  // resolves clWindowText

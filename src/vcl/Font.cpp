#include "vcl/Font.h"

TGdiPtr<HFONT> MakeFont(const TFontSpec& spec)
{
    // A negative height asks for the character height, without the internal leading.
    return TGdiPtr<HFONT>(CreateFontW(-spec.height, 0, 0, 0, FW_NORMAL, FALSE, spec.underline,
                                      FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                      DEFAULT_PITCH | FF_DONTCARE, spec.name));
}

COLORREF ColorOf(COLORREF color)
{
    return color == clWindowText ? GetSysColor(COLOR_WINDOWTEXT) : color;
}

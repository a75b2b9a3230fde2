#pragma once
// A small picture from the program's resources, drawn with one colour left transparent: the
// colour of its bottom-left pixel.
#include <windows.h>

#include "vcl/Handles.h"

class TGlyph {
public:
    explicit TGlyph(const wchar_t* resource);
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    void Draw(HDC dc, int x, int y) const;

private:
    TGdiPtr<HBITMAP> image_;  // the picture, its transparent colour made black
    TGdiPtr<HBITMAP> mask_;   // white where transparent
    int width_ = 0;
    int height_ = 0;
};

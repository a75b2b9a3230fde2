#include "vcl/Glyph.h"

TGlyph::TGlyph(const wchar_t* resource)
    : image_(static_cast<HBITMAP>(
          LoadImageW(GetModuleHandleW(nullptr), resource, IMAGE_BITMAP, 0, 0, 0)))
{
    if (!image_)
        return;
    BITMAP info{};
    GetObjectW(image_.get(), sizeof info, &info);
    width_ = info.bmWidth;
    height_ = info.bmHeight;

    TMemoryDc imageDc(CreateCompatibleDC(nullptr));
    TMemoryDc maskDc(CreateCompatibleDC(nullptr));
    mask_.reset(CreateBitmap(width_, height_, 1, 1, nullptr));
    TSelectObject image(imageDc.get(), image_.get());
    TSelectObject mask(maskDc.get(), mask_.get());
    // Colour to monochrome: pixels of the background colour become white, the rest black.
    SetBkColor(imageDc.get(), GetPixel(imageDc.get(), 0, height_ - 1));
    BitBlt(maskDc.get(), 0, 0, width_, height_, imageDc.get(), 0, 0, SRCCOPY);
    // Monochrome to colour: white bits take the background colour, black bits the text colour;
    // "destination and not source" then turns the transparent pixels black.
    SetTextColor(imageDc.get(), RGB(0, 0, 0));
    SetBkColor(imageDc.get(), RGB(255, 255, 255));
    BitBlt(imageDc.get(), 0, 0, width_, height_, maskDc.get(), 0, 0, 0x00220326 /* DSna */);
}

void TGlyph::Draw(HDC dc, int x, int y) const
{
    if (!image_)
        return;
    TMemoryDc source(CreateCompatibleDC(dc));
    const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
    {
        TSelectObject mask(source.get(), mask_.get());
        BitBlt(dc, x, y, width_, height_, source.get(), 0, 0, SRCAND);
    }
    {
        TSelectObject image(source.get(), image_.get());
        BitBlt(dc, x, y, width_, height_, source.get(), 0, 0, SRCPAINT);
    }
    SetTextColor(dc, text);
    SetBkColor(dc, back);
}

#include "vcl/Image.h"

TImage::TImage(const wchar_t* picture)
{
    if (picture)
        picture_.LoadFromResource(GetModuleHandleW(nullptr), picture);
}

TCreateParams TImage::CreateParams() const
{
    // Owner-drawn: the control keeps its own size, whatever the picture's.
    return {L"STATIC", SS_OWNERDRAW};
}

bool TImage::DrawItem(const DRAWITEMSTRUCT& item)
{
    // The item's DC is clipped to the control, and the control to the form's client area, so
    // the picture's rows and columns past either are not drawn.
    if (!picture_.Empty()) {
        const BITMAPINFO info = picture_.Info();
        StretchDIBits(item.hDC, 0, 0, picture_.Width(), picture_.Height(), 0, 0,
                      picture_.Width(), picture_.Height(), picture_.Bits(), &info,
                      DIB_RGB_COLORS, SRCCOPY);
        ExcludeClipRect(item.hDC, 0, 0, picture_.Width(), picture_.Height());
    }
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    return true;
}

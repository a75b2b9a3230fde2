#include "vcl/Image.h"

const TJPEGImage& TImage::Picture()
{
    if (!decoded_ && resource_)
        picture_.LoadFromResource(GetModuleHandleW(nullptr), resource_);
    decoded_ = true;
    return picture_;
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
    const TJPEGImage& picture = Picture();
    if (!picture.Empty()) {
        const BITMAPINFO info = picture.Info();
        StretchDIBits(item.hDC, 0, 0, picture.Width(), picture.Height(), 0, 0,
                      picture.Width(), picture.Height(), picture.Bits(), &info,
                      DIB_RGB_COLORS, SRCCOPY);
        ExcludeClipRect(item.hDC, 0, 0, picture.Width(), picture.Height());
    }
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    return true;
}

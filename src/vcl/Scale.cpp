#include "vcl/Scale.h"

int ScreenPixelsPerInch()
{
    static const int pixelsPerInch = [] {
        const HDC screen = GetDC(nullptr);
        const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
        if (screen)
            ReleaseDC(nullptr, screen);
        return dpi > 0 ? dpi : kDesignPixelsPerInch;
    }();
    return pixelsPerInch;
}

int ScaleToScreen(int value)
{
    const int dpi = ScreenPixelsPerInch();
    return dpi == kDesignPixelsPerInch ? value : MulDiv(value, dpi, kDesignPixelsPerInch);
}

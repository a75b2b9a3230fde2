#include "vcl/Scale.h"

int ScreenPixelsPerInch()
{
    // A memory DC compatible with the screen reports the screen's resolution, and costs much
    // less to make than the screen's own DC: no window is involved.
    static const int pixelsPerInch = [] {
        const HDC screen = CreateCompatibleDC(nullptr);
        const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
        if (screen)
            DeleteDC(screen);
        return dpi > 0 ? dpi : kDesignPixelsPerInch;
    }();
    return pixelsPerInch;
}

int ScaleToScreen(int value)
{
    const int dpi = ScreenPixelsPerInch();
    return dpi == kDesignPixelsPerInch ? value : MulDiv(value, dpi, kDesignPixelsPerInch);
}

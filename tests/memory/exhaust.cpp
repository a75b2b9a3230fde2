// A program of the class library, titled as Karvel is, whose memory runs out: one of its strings
// grows, a piece at a time, past the largest block the process can still have. It must never go
// on with a string that did not grow.
// Built a second time with PAINT_NEEDS_MEMORY: a window of its own is on screen, and each of its
// paints needs memory too once the string has failed to grow, so that a repaint while the first
// error box shows asks again for memory that is not there.
#include <windows.h>

#include "vcl/Application.h"
#include "vcl/Str.h"

namespace {

constexpr SIZE_T kMiB = 1024 * 1024;

// Reserves (never commits) every free range of the address space in pieces of 16 MiB or more,
// so that no block larger than about 16 MiB can be had any more, while the smaller ranges left
// over serve the system's own needs (the error box among them).
void TakeLargeRanges()
{
    for (SIZE_T size = 1024 * kMiB; size >= 16 * kMiB; size /= 2)
        while (VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS)) {
        }
}

WideString text(L"x");
WideString piece;  // 2 MiB, made before the address space is taken

// Grows the string by a piece at a time until it cannot: the growth ends the process.
void Grow()
{
    for (;;)
        text += piece;
}

#ifdef PAINT_NEEDS_MEMORY
bool exhausted = false;

LRESULT CALLBACK PaintWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(wnd, &ps);
        EndPaint(wnd, &ps);
        if (exhausted)
            Grow();
        return 0;
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

// A plain visible window, found by the test by its class.
void ShowPaintingWindow()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = PaintWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"KarvelPaintsWithMemory";
    RegisterClassW(&wc);
    HWND wnd = CreateWindowExW(0, wc.lpszClassName, L"Paints", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               100, 100, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
    UpdateWindow(wnd);
}
#endif

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    Application->Initialize();
    Application->SetTitle(L"Karvel");
#ifdef PAINT_NEEDS_MEMORY
    ShowPaintingWindow();
    exhausted = true;
#endif
    piece = WideString(L"y", 1);
    while (piece.size() < kMiB)
        piece += WideString(piece);
    TakeLargeRanges();
    Grow();
    return 2;  // never reached: a string that grew for ever
}

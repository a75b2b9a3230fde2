// The main window alone, which Karvel's start-up was first measured against (bench/floor.cpp
// does all that the start-up does): the same window (size, style, position, font) with the same
// three group boxes and twenty buttons, made with raw Win32 calls. No state probe, no About
// dialog, no class layer, no exceptions.
#include <windows.h>

#include "main_window.h"

namespace {

LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"Treference";
    RegisterClassExW(&wc);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS;
    const DWORD exStyle = WS_EX_CONTROLPARENT;
    RECT outer = {0, 0, 488, 425};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    HWND main = CreateWindowExW(exStyle, wc.lpszClassName, L"Карвел для Windows XP", style, 280,
                                175, outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                nullptr, instance, nullptr);
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");

    HWND made[kCount] = {};
    for (int i = 0; i < kCount; ++i) {
        const Item& it = kItems[i];
        HWND parent = it.parent < 0 ? main : made[it.parent];
        DWORD s = WS_CHILD | WS_VISIBLE | (it.group ? BS_GROUPBOX : WS_TABSTOP | BS_PUSHBUTTON);
        made[i] = CreateWindowExW(it.group ? WS_EX_CONTROLPARENT : 0, L"BUTTON", it.caption, s,
                                  it.left, it.top, it.width, it.height, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), instance,
                                  nullptr);
        SendMessageW(made[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(main, SW_SHOW);
    UpdateWindow(main);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(main, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DeleteObject(font);
    return 0;
}

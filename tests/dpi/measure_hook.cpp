// Loaded into karvel.exe as a message hook on its user-interface thread: asked through a posted
// message, it measures a control's caption in the font the control itself uses (a font is a
// handle of the program's own process) and posts the answer back to the asking window.
#include <windows.h>

extern "C" __declspec(dllexport) LRESULT CALLBACK MeasureHook(int code, WPARAM wParam, LPARAM lParam)
{
    static const UINT ask = RegisterWindowMessageW(L"KarvelMeasureCaption");
    static const UINT answer = RegisterWindowMessageW(L"KarvelCaptionMeasured");
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == ask) {
        const HWND control = msg->hwnd;
        const auto replyTo = reinterpret_cast<HWND>(msg->wParam);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        wchar_t text[512] = {};
        const int length = GetWindowTextW(control, text, 512);
        SIZE size{};
        const HDC dc = GetDC(control);
        const HGDIOBJ old = SelectObject(dc, font);
        GetTextExtentPoint32W(dc, text, length, &size);
        SelectObject(dc, old);
        ReleaseDC(control, dc);
        LOGFONTW logFont{};
        GetObjectW(font, sizeof logFont, &logFont);
        // A control without a font of its own would answer with height 0.
        PostMessageW(replyTo, answer, static_cast<WPARAM>(size.cx),
                     static_cast<LPARAM>(font ? logFont.lfHeight : 0));
        msg->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

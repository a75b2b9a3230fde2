#include "vcl/GroupBox.h"

#include "vcl/Form.h"

TCreateParams TGroupBox::CreateParams() const
{
    // WS_EX_CONTROLPARENT: Tab and the arrow keys walk into the box's own controls.
    return {L"BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT};
}

void TGroupBox::Created()
{
    SetWindowLongPtrW(Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    buttonProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameProc)));
}

LRESULT CALLBACK TGroupBox::FrameProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept
{
    auto* self = reinterpret_cast<TGroupBox*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    switch (msg) {
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // Controls report to their parent; the form is the one that knows them.
        return SendMessageW(self->Owner()->Handle(), msg, wParam, lParam);
    case WM_ERASEBKGND: {
        // The frame paints only its line and caption; the face under it is ours to fill.
        RECT area;
        GetClientRect(wnd, &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    default:
        return CallWindowProcW(self->buttonProc_, wnd, msg, wParam, lParam);
    }
}

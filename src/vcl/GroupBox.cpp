#include "vcl/GroupBox.h"

#include "vcl/Form.h"

namespace {
// The procedure of the system's button class, the same for every frame: the frame's own
// messages go on to it.
WNDPROC buttonProc = nullptr;
}  // namespace

TCreateParams TGroupBox::CreateParams() const
{
    // WS_EX_CONTROLPARENT: Tab and the arrow keys walk into the box's own controls.
    return {L"BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT};
}

void TGroupBox::Created()
{
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameProc)));
    if (!buttonProc)
        buttonProc = previous;
}

// The frame finds its form by its own handle, among the forms of the program: a frame that no
// form knows is being destroyed with its form, and the button class does the rest.
LRESULT CALLBACK TGroupBox::FrameProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept
{
    const TControl* self = TForm::ControlFromHandle(wnd);
    if (!self)
        return CallWindowProcW(buttonProc, wnd, msg, wParam, lParam);
    if (IsLifetimeMessage(msg))
        return 0;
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
        return CallWindowProcW(buttonProc, wnd, msg, wParam, lParam);
    }
}

#include "vcl/Modal.h"

#include "vcl/Form.h"

TModalLock::TModalLock(HWND keep) : keep_(keep), active_(GetActiveWindow())
{
    // Disabling a window takes the focus from its controls: remember it first.
    if (TForm* active = TForm::FromHandle(active_))
        active->SaveFocus();
    EnumThreadWindows(GetCurrentThreadId(), &Disable, reinterpret_cast<LPARAM>(this));
}

TModalLock::~TModalLock()
{
    for (const HWND wnd : disabled_)
        if (IsWindow(wnd))
            EnableWindow(wnd, TRUE);
    // The window that was active before gets the activation, and with it its focus, back.
    if (!active_ || !IsWindow(active_) || !IsWindowVisible(active_))
        return;
    SetActiveWindow(active_);
    if (TForm* form = TForm::FromHandle(active_))
        form->RestoreFocus();
}

BOOL CALLBACK TModalLock::Disable(HWND wnd, LPARAM self) noexcept
{
    auto* lock = reinterpret_cast<TModalLock*>(self);
    if (wnd != lock->keep_ && IsWindowEnabled(wnd)) {
        lock->disabled_.Add(wnd);
        EnableWindow(wnd, FALSE);
    }
    return TRUE;
}

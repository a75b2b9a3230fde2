#include "vcl/Modal.h"

TModalLock::TModalLock(HWND keep) : keep_(keep)
{
    EnumThreadWindows(GetCurrentThreadId(), &Disable, reinterpret_cast<LPARAM>(this));
}

TModalLock::~TModalLock()
{
    for (const HWND wnd : disabled_)
        if (IsWindow(wnd))
            EnableWindow(wnd, TRUE);
}

BOOL CALLBACK TModalLock::Disable(HWND wnd, LPARAM self) noexcept
{
    auto* lock = reinterpret_cast<TModalLock*>(self);
    if (wnd != lock->keep_ && IsWindowEnabled(wnd)) {
        try {
            lock->disabled_.push_back(wnd);
        } catch (...) {
            return FALSE;  // out of memory: leave the rest enabled rather than lose track
        }
        EnableWindow(wnd, FALSE);
    }
    return TRUE;
}

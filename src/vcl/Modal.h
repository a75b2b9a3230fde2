#pragma once
// While a modal form or message box shows, every other window of the program is disabled;
// the lock remembers which windows it disabled and enables them again when it ends.
#include <windows.h>

#include "vcl/Vector.h"

class TModalLock {
public:
    explicit TModalLock(HWND keep = nullptr);
    ~TModalLock();
    TModalLock(const TModalLock&) = delete;
    TModalLock& operator=(const TModalLock&) = delete;

private:
    static BOOL CALLBACK Disable(HWND wnd, LPARAM self) noexcept;
    HWND keep_;
    HWND active_;
    TVector<HWND> disabled_;
};

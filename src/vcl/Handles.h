#pragma once
// Owners for Win32 handles: each handle the class library makes is released by exactly one owner.
#include <windows.h>

#include <memory>
#include <type_traits>

struct TGdiDeleter {
    void operator()(void* object) const noexcept { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
// A font, bitmap, brush or pen that is deleted with its owner.
template <class H>
using TGdiPtr = std::unique_ptr<std::remove_pointer_t<H>, TGdiDeleter>;

struct TDcDeleter {
    void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};
// A memory device context made with CreateCompatibleDC.
using TMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, TDcDeleter>;

struct TWindowDeleter {
    void operator()(HWND wnd) const noexcept { DestroyWindow(wnd); }
};
using TWindowPtr = std::unique_ptr<std::remove_pointer_t<HWND>, TWindowDeleter>;

// Selects an object into a device context for the life of this object.
class TSelectObject {
public:
    TSelectObject(HDC dc, HGDIOBJ object) noexcept : dc_(dc), old_(SelectObject(dc, object)) {}
    ~TSelectObject() { SelectObject(dc_, old_); }
    TSelectObject(const TSelectObject&) = delete;
    TSelectObject& operator=(const TSelectObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

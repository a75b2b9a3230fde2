// The start's DLL search, timed in process, one way per process (what a process has loaded
// stays loaded), chosen by the argument: "first" (the program's choice, here
// SetDefaultDllDirectories), "preload" (the way of systems without it) or "none". Then the first
// window, hidden, as Karvel's start makes next: much of what the preload loads, the first window
// would load anyway. Prints the microseconds of the search, and of the search and the window.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "rt/DllSearch.h"
#include "timing.h"

int main(int argc, char** argv)
{
    const char* way = argc == 2 ? argv[1] : "";
    if (std::strcmp(way, "first") && std::strcmp(way, "preload") && std::strcmp(way, "none")) {
        std::fprintf(stderr, "usage: dllsearch_bench first|preload|none\n");
        return 2;
    }
    const double t0 = Now();
    if (!std::strcmp(way, "first"))
        KeepDllSearchInSystemFolder();
    else if (!std::strcmp(way, "preload"))
        PreloadSystemDlls();
    const double t1 = Now();
    WNDCLASSW cls{};
    cls.lpfnWndProc = DefWindowProcW;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"DllSearchBench";
    RegisterClassW(&cls);
    HWND wnd = CreateWindowExW(0, cls.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                               nullptr, nullptr, cls.hInstance, nullptr);
    const double t2 = Now();
    if (!wnd)
        return 3;
    DestroyWindow(wnd);
    std::printf("%.1f %.1f\n", (t1 - t0) * 1e6, (t2 - t0) * 1e6);
    return 0;
}

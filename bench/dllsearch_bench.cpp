// The start's DLL search alone, timed in process: one way per process (what a process has
// loaded stays loaded), chosen by the argument: "first" (the program's choice, here
// SetDefaultDllDirectories) or "preload" (the way of systems without it). Prints microseconds.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "rt/DllSearch.h"
#include "timing.h"

int main(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "first") && std::strcmp(argv[1], "preload"))) {
        std::fprintf(stderr, "usage: dllsearch_bench first|preload\n");
        return 2;
    }
    const bool preload = !std::strcmp(argv[1], "preload");
    const double t0 = Now();
    if (preload)
        PreloadSystemDlls();
    else
        KeepDllSearchInSystemFolder();
    const double t1 = Now();
    std::printf("%.1f\n", (t1 - t0) * 1e6);
    return 0;
}

// The program's entry point. No start-up code of the toolchain runs before it (it is built for
// a newer processor than the program's): this keeps the DLL search in the system folder, runs
// the static constructors, calls wWinMain and ends the process with its exit code, after the
// functions registered with atexit.
#include <windows.h>
#include <stdlib.h>

#include "rt/DllSearch.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show);

// The linker lays the static constructors out between these marks: -1, the functions, 0.
extern "C" void (*__CTOR_LIST__[])();

namespace {

// Global destructors register themselves here as their constructors run.
constexpr int kMaxExitProcs = 32;
void (*exitProcs[kMaxExitProcs])();
int exitCount = 0;

void RunConstructors()
{
    int count = 0;
    while (__CTOR_LIST__[count + 1])
        ++count;
    // The list holds them last first.
    for (int i = count; i >= 1; --i)
        __CTOR_LIST__[i]();
}

void RunExitProcs()
{
    while (exitCount > 0)
        exitProcs[--exitCount]();
}

// The command line after the program's own name, which may be quoted.
PWSTR Arguments()
{
    PWSTR at = GetCommandLineW();
    bool quoted = false;
    for (; *at && (quoted || (*at != L' ' && *at != L'\t')); ++at)
        if (*at == L'"')
            quoted = !quoted;
    while (*at == L' ' || *at == L'\t')
        ++at;
    return at;
}

int ShowCommand()
{
    STARTUPINFOW info;
    info.cb = sizeof info;
    GetStartupInfoW(&info);
    return (info.dwFlags & STARTF_USESHOWWINDOW) ? info.wShowWindow : SW_SHOWDEFAULT;
}

}  // namespace

extern "C" int __cdecl atexit(void (__cdecl* proc)(void))
{
    if (exitCount == kMaxExitProcs)
        return -1;
    exitProcs[exitCount++] = proc;
    return 0;
}

extern "C" void WinMainCRTStartup()
{
    // Before anything can load a DLL by its bare name: a constructor, a window.
    KeepDllSearchInSystemFolder();
    RunConstructors();
    const int code = wWinMain(GetModuleHandleW(nullptr), nullptr, Arguments(), ShowCommand());
    RunExitProcs();
    ExitProcess(static_cast<UINT>(code));
}

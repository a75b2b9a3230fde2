// The two ways to keep the DLLs that come after the start out of the program's folder, where
// Windows looks first: a file named like a system DLL there would run with the user's rights.
#include "rt/DllSearch.h"

#include <windows.h>

namespace {

// Windows 8's headers have it; ours are Windows 2000's.
constexpr DWORD kSearchSystem32 = 0x800;  // LOAD_LIBRARY_SEARCH_SYSTEM32

// Loaded by bare name after the start, each by the system for something the program does.
// Without SetDefaultDllDirectories they are loaded first from the system folder, so that those
// later loads find them loaded. A name the system lacks (2000 has no uxtheme) is skipped.
const char* const kPreloaded[] = {
    "uxtheme",    // the first window: visual styles (XP and later)
    "dwmapi",     // the windows' frames, through uxtheme (Vista and 7)
    "apphelp",    // the About link: starting the browser checks the compatibility database
    "version",    // the About link: the shell reads the version of what it starts
    "userenv",    // the About link: the shell reads the user's profile for the browser's start
    "propsys",    // the About link: the shell's property system for the association (Vista and 7)
    "clbcatq",    // the About link: the COM catalogue, as the shell creates its objects
    "cryptbase",  // the About link: random numbers for COM and RPC, through advapi32 (7)
};

template <class Proc>
Proc Kernel32(const char* name)
{
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel ? reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(kernel, name)))
                  : nullptr;
}

// Vista (6.0) has the call only with an update, and after it COM fails to load its servers
// (CoCreateInstance), on which the shell's ShellExecute, and so the About link, relies.
bool IsVista()
{
    const DWORD version = GetVersion();
    return LOBYTE(LOWORD(version)) == 6 && HIBYTE(LOWORD(version)) == 0;
}

}  // namespace

bool SearchSystemFolderOnly()
{
    using SetDefaultDllDirectoriesProc = BOOL(WINAPI*)(DWORD);
    const auto setDefault = Kernel32<SetDefaultDllDirectoriesProc>("SetDefaultDllDirectories");
    return setDefault && !IsVista() && setDefault(kSearchSystem32);
}

void PreloadSystemDlls()
{
    // XP SP1 and later: the current folder leaves the search (the program's own cannot).
    using SetDllDirectoryProc = BOOL(WINAPI*)(LPCWSTR);
    if (const auto setDirectory = Kernel32<SetDllDirectoryProc>("SetDllDirectoryW"))
        setDirectory(L"");

    wchar_t path[MAX_PATH];
    constexpr UINT kLongestName = 16;  // "\\cryptbase.dll" and its end
    const UINT folder = GetSystemDirectoryW(path, MAX_PATH);
    if (folder == 0 || folder > MAX_PATH - kLongestName)
        return;  // no room for a name: nothing is loaded by a path that is not the system's
    path[folder] = L'\\';
    for (const char* name : kPreloaded) {
        wchar_t* at = path + folder + 1;
        for (const char* c = name; *c; ++c)
            *at++ = static_cast<wchar_t>(*c);
        for (const char* c = ".dll"; *c; ++c)
            *at++ = static_cast<wchar_t>(*c);
        *at = L'\0';
        // Kept loaded for the life of the process: that is the point. Their own dependencies are
        // looked for in the system folder too (the altered search path starts at the DLL's).
        LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
}

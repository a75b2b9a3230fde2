// The start-up's DLL search in a test program that lies, like a download, beside files named like
// system DLLs and one named like nothing else (copies of planted.c's DLL). Each case runs in a
// process of its own (CTest picks it by name): what a process has loaded stays loaded.
#include <doctest/doctest.h>

#include <windows.h>

#include <string>

#include "planted.h"
#include "rt/DllSearch.h"

namespace {

// Named like nothing that Windows or Wine has.
const wchar_t* const kNowhereElse = L"karvel-planted.dll";

// Planted beside the program under these names: the system has each of them, and the start-up
// must see to it that a load by bare name gets the system's. (Not version.dll: Wine's user32
// imports it, so Wine loads it from the program's folder before the program's first instruction.)
const wchar_t* const kSystemNames[] = {
    L"uxtheme.dll", L"dwmapi.dll", L"apphelp.dll", L"userenv.dll", L"propsys.dll",
};

std::wstring PathOf(HMODULE module)
{
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
    return planted::Lower(std::wstring(path, n));
}

std::wstring OwnFolder() { return planted::FolderOf(PathOf(nullptr)); }

std::string Utf8(const std::wstring& text)
{
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
    out.pop_back();
    return out;
}

// Each name loads by bare name from the system folder, and the planted file's code never ran.
void CheckSystemCopies()
{
    for (const wchar_t* name : kSystemNames) {
        CAPTURE(Utf8(name));
        const std::wstring system = planted::SystemFolder() + name;
        REQUIRE(GetFileAttributesW(system.c_str()) != INVALID_FILE_ATTRIBUTES);
        REQUIRE(GetFileAttributesW((OwnFolder() + name).c_str()) != INVALID_FILE_ATTRIBUTES);
        const HMODULE module = LoadLibraryW(name);
        REQUIRE(module != nullptr);
        CHECK(Utf8(PathOf(module)) == Utf8(system));
    }
    CHECK(planted::Marks().empty());
}

}  // namespace

TEST_CASE("unprotected: a load by bare name takes the planted files beside the program")
{
    planted::ClearMarks();
    // The file named like nothing else loads, and its code runs.
    const HMODULE nowhere = LoadLibraryW(kNowhereElse);
    REQUIRE(nowhere != nullptr);
    CHECK(Utf8(PathOf(nowhere)) == Utf8(OwnFolder() + kNowhereElse));
    REQUIRE(planted::Marks().size() == 1);
    CHECK(Utf8(planted::Lower(planted::Marks()[0])) == Utf8(OwnFolder() + kNowhereElse));
    // A system DLL's name comes from the program's folder too (Wine maps its own DLL under the
    // planted file's path; Windows would run the planted file).
    const HMODULE uxtheme = LoadLibraryW(L"uxtheme.dll");
    REQUIRE(uxtheme != nullptr);
    CHECK(Utf8(PathOf(uxtheme)) == Utf8(OwnFolder() + L"uxtheme.dll"));
}

TEST_CASE("after the routine of the start, a DLL beside the program is not found by bare name")
{
    planted::ClearMarks();
    KeepDllSearchInSystemFolder();
    CHECK(LoadLibraryW(kNowhereElse) == nullptr);
    CHECK(GetLastError() == ERROR_MOD_NOT_FOUND);
    CheckSystemCopies();
}

TEST_CASE("without SetDefaultDllDirectories, the system DLLs are loaded from the system folder")
{
    planted::ClearMarks();
    PreloadSystemDlls();  // the other way, taken on purpose
    CheckSystemCopies();
}

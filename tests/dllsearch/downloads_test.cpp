// Karvel started from a downloads folder that also holds files named like system DLLs (copies
// of planted.c's DLL): through its start, the About dialog and a click on its link, no DLL of
// the process comes from that folder, uxtheme comes from the system folder, and the planted
// code never runs. The folder is the program's current folder too, as after a double click.
#include <doctest/doctest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "driver.h"
#include "karvel_data.h"
#include "planted.h"

using namespace e2e;

namespace {

// What the system loads by bare name into Karvel, planted. (Not version.dll: Wine's user32
// imports it, so Wine loads it from the program's folder before the program's first instruction.)
const wchar_t* const kPlanted[] = {
    L"uxtheme.dll", L"dwmapi.dll", L"apphelp.dll", L"userenv.dll", L"propsys.dll",
};
// Under Wine each would otherwise be Wine's own DLL mapped under the planted file's path: asked
// for native first (for karvel.exe alone), the planted file's own code runs where it is found,
// as on Windows.
const char* const kOverrides = "Software\\Wine\\AppDefaults\\karvel.exe\\DllOverrides";

const char* const kSiteUrl = "http://www.example.com/karvel/";
const wchar_t* const kSiteHost = L"www.example.com";

std::wstring TempFolder()
{
    wchar_t temp[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp, n);
}

// A downloads folder: karvel.exe and the planted DLLs, removed with them at the end.
class Downloads {
public:
    Downloads() : folder_(TempFolder() + L"Downloads-karvel\\")
    {
        Clear();
        REQUIRE(CreateDirectoryW(folder_.c_str(), nullptr));
        Copy(ProgramPath(), L"karvel.exe");
        for (const wchar_t* name : kPlanted)
            Copy(DosPath("PLANTED_DLL"), name);
    }
    ~Downloads() { Clear(); }
    Downloads(const Downloads&) = delete;
    Downloads& operator=(const Downloads&) = delete;

    const std::wstring& Folder() const { return folder_; }

private:
    void Copy(const std::wstring& from, const wchar_t* name)
    {
        files_.push_back(folder_ + name);
        REQUIRE_MESSAGE(CopyFileW(from.c_str(), files_.back().c_str(), FALSE),
                        "cannot copy " << Utf8(from));
    }
    void Clear()
    {
        for (const std::wstring& file : files_)
            DeleteFileW(file.c_str());
        RemoveDirectoryW(folder_.c_str());
    }
    std::wstring folder_;
    std::vector<std::wstring> files_;
};

// The paths of a process's modules, lower case, from a Toolhelp32 snapshot.
std::vector<std::wstring> ModulesOf(DWORD pid)
{
    std::vector<std::wstring> paths;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
    REQUIRE(snapshot != INVALID_HANDLE_VALUE);
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32FirstW(snapshot, &entry); more; more = Module32NextW(snapshot, &entry))
        paths.push_back(planted::Lower(entry.szExePath));
    CloseHandle(snapshot);
    return paths;
}

std::vector<std::string> Lines(const std::wstring& file)
{
    std::vector<std::string> lines;
    std::ifstream in(Utf8(file));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

TEST_CASE("started from a downloads folder with planted DLLs, Karvel loads none of them")
{
    planted::ClearMarks();
    Downloads downloads;
    // The shell's http handler is a stand-in that notes the address it is given.
    const std::wstring log = TempFolder() + L"karvel-downloads-urls.txt";
    DeleteFileW(log.c_str());
    const std::unique_ptr<const wchar_t, decltype(&DeleteFileW)> removed(log.c_str(), DeleteFileW);
    const std::string recorder = Utf8(DosPath("URL_RECORDER_EXE"));
    ValueForNow handler(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", "",
                        Sz("\"" + recorder + "\" \"" + Utf8(log) + "\" \"%1\""));

    DWORD code = 1;
    std::vector<std::wstring> modules;
    {
        const std::string program = Utf8(downloads.Folder() + L"karvel.exe");
        const std::string saved = Utf8(ProgramPath());
        SetProgramPath(program);
        std::vector<std::unique_ptr<ValueForNow>> nativeFirst;
        for (const wchar_t* name : kPlanted) {
            const std::string file = Utf8(name);
            nativeFirst.push_back(std::make_unique<ValueForNow>(
                HKEY_CURRENT_USER, kOverrides, file.substr(0, file.find('.')),
                Sz("native,builtin")));
        }
        Karvel k;
        SetProgramPath(saved);

        REQUIRE(k.WaitMainWindowVisible() != nullptr);
        k.Shown();
        ClickAt(CentreOf(k.Control("abst")));
        HWND about = k.WaitAbout();
        REQUIRE(about != nullptr);
        SingleClickAt(CentreOf(ChildByText(about, kSiteHost)));
        REQUIRE(WaitFor([&] { return !Lines(log).empty(); }));
        CHECK(Lines(log) == std::vector<std::string>{kSiteUrl});
        modules = ModulesOf(k.Pid());

        PostMessageW(about, WM_CLOSE, 0, 0);
        REQUIRE(WaitFor([&] { return !IsWindowVisible(about); }));
        k.Click("exit");
        REQUIRE(k.WaitExit());
        code = k.ExitCode();
    }

    CHECK(code == 0);
    const std::wstring own = planted::Lower(downloads.Folder());
    bool uxtheme = false;
    for (const std::wstring& path : modules) {
        CAPTURE(Utf8(path));
        if (planted::FolderOf(path) == own)
            CHECK(Utf8(path) == Utf8(own + L"karvel.exe"));
        uxtheme = uxtheme || path == planted::SystemFolder() + L"uxtheme.dll";
    }
    CHECK_MESSAGE(uxtheme, "uxtheme.dll is not loaded from the system folder");
    CHECK(planted::Marks().empty());
    CHECK(modules.size() > 5);  // the snapshot saw the process
}

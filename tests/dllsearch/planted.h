#pragma once
// What the planted DLL (planted.c) leaves behind when its own code runs, read by the tests.
#include <windows.h>

#include <string>
#include <vector>

namespace planted {

constexpr const wchar_t* kMarks = L"Software\\KarvelPlanted";

// Forgets the marks of earlier runs.
inline void ClearMarks() { RegDeleteKeyW(HKEY_CURRENT_USER, kMarks); }

// The paths the planted DLL ran from since the last ClearMarks.
inline std::vector<std::wstring> Marks()
{
    std::vector<std::wstring> paths;
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kMarks, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return paths;
    for (DWORD i = 0;; ++i) {
        wchar_t name[1024];
        DWORD size = 1024;
        if (RegEnumValueW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        paths.emplace_back(name, size);
    }
    RegCloseKey(key);
    return paths;
}

// Lower case, for comparing paths.
inline std::wstring Lower(std::wstring s)
{
    CharLowerBuffW(&s[0], static_cast<DWORD>(s.size()));
    return s;
}

// The system folder, lower case, with a backslash at the end.
inline std::wstring SystemFolder()
{
    wchar_t path[MAX_PATH];
    const UINT n = GetSystemDirectoryW(path, MAX_PATH);
    return Lower(std::wstring(path, n)) + L"\\";
}

// The folder of a path, lower case, with its backslash.
inline std::wstring FolderOf(const std::wstring& path)
{
    return Lower(path.substr(0, path.find_last_of(L'\\') + 1));
}

}  // namespace planted

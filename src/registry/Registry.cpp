#include "registry/Registry.h"

#include <string.h>

#include "vcl/Vector.h"

namespace {

ERegistryException Fail(const char* pattern, const char* name)
{
    return ERegistryException(FormatMessageText(pattern, name));
}

const char* const kGetData = "Failed to get data for '%s'";
const char* const kDataType = "Invalid data type for '%s'";
const char* const kSetData = "Failed to set data for '%s'";

using IsWow64ProcessProc = BOOL(WINAPI*)(HANDLE, PBOOL);

// A 32-bit program on 64-bit Windows (WOW64) sees HKLM\SOFTWARE redirected to Wow6432Node,
// which the system does not read; there every key is opened in the 64-bit view. Windows 2000
// knows neither the flag nor IsWow64Process (nor does XP before SP2): looked up, not imported.
bool RunsUnderWow64()
{
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto isWow64 = kernel ? reinterpret_cast<IsWow64ProcessProc>(reinterpret_cast<void*>(
                                      GetProcAddress(kernel, "IsWow64Process")))
                                : nullptr;
    BOOL wow64 = FALSE;
    return isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

// Found out once, at the first open: the probe at start-up.
REGSAM FullAccess()
{
    static const REGSAM access = KEY_ALL_ACCESS | (RunsUnderWow64() ? KEY_WOW64_64KEY : 0);
    return access;
}

}  // namespace

TRegistry::~TRegistry()
{
    CloseKey();
}

void TRegistry::SetRootKey(HKEY root)
{
    if (root != root_) {
        CloseKey();
        root_ = root;
    }
}

bool TRegistry::OpenKey(const char* path, bool canCreate)
{
    HKEY opened = nullptr;
    LONG rc;
    if (canCreate) {
        DWORD disposition = 0;
        rc = RegCreateKeyExA(root_, path, 0, nullptr, REG_OPTION_NON_VOLATILE, FullAccess(),
                             nullptr, &opened, &disposition);
    } else {
        rc = RegOpenKeyExA(root_, path, 0, FullAccess(), &opened);
    }
    if (rc != ERROR_SUCCESS)
        return false;  // a failed open leaves the object as it was
    CloseKey();
    key_ = opened;
    return true;
}

void TRegistry::CloseKey()
{
    if (key_) {
        RegCloseKey(key_);
        key_ = nullptr;
    }
}

bool TRegistry::ValueExists(const char* name) const
{
    return key_ && RegQueryValueExA(key_, name, nullptr, nullptr, nullptr, nullptr) ==
                       ERROR_SUCCESS;
}

ERegistryException TRegistry::ReadInteger(const char* name, int& value) const
{
    DWORD type = REG_NONE;
    DWORD data = 0;
    DWORD size = sizeof data;
    if (!key_ || RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&data),
                                  &size) != ERROR_SUCCESS)
        return Fail(kGetData, name);
    if (type != REG_DWORD)
        return Fail(kDataType, name);
    // Shorter data is not a whole number, and the probe must not decide on part of one.
    if (size != sizeof data)
        return Fail(kGetData, name);
    value = static_cast<int>(data);
    return ERegistryException();
}

ERegistryException TRegistry::ReadString(const char* name, AnsiString& value) const
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (!key_ || RegQueryValueExA(key_, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        size == 0) {
        value = AnsiString();
        return ERegistryException();
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return Fail(kDataType, name);
    // Room for a terminating NUL that the stored data may lack.
    TVector<char> buffer;
    buffer.Resize(size + 1);
    DWORD got = size;
    if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.Data()),
                         &got) != ERROR_SUCCESS)
        return Fail(kGetData, name);
    // The text ends at the first NUL, and never past the data.
    const DWORD end = got < size ? got : size;
    buffer[end] = '\0';
    value = AnsiString(buffer.Data());
    return ERegistryException();
}

ERegistryException TRegistry::WriteInteger(const char* name, int value)
{
    const DWORD data = static_cast<DWORD>(value);
    if (!key_ || RegSetValueExA(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                                sizeof data) != ERROR_SUCCESS)
        return Fail(kSetData, name);
    return ERegistryException();
}

ERegistryException TRegistry::WriteString(const char* name, const char* value)
{
    if (!key_ || RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                static_cast<DWORD>(strlen(value) + 1)) != ERROR_SUCCESS)
        return Fail(kSetData, name);
    return ERegistryException();
}

bool TRegistry::DeleteValue(const char* name)
{
    return key_ && RegDeleteValueA(key_, name) == ERROR_SUCCESS;
}

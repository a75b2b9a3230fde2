#include "registry/Registry.h"

#include <algorithm>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* pattern, const std::string& name)
{
    throw ERegistryException(FormatMessageText(pattern, name));
}

const char* const kGetData = "Failed to get data for '%s'";
const char* const kDataType = "Invalid data type for '%s'";
const char* const kSetData = "Failed to set data for '%s'";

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

bool TRegistry::OpenKey(const std::string& path, bool canCreate)
{
    HKEY opened = nullptr;
    LONG rc;
    if (canCreate) {
        DWORD disposition = 0;
        rc = RegCreateKeyExA(root_, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_ALL_ACCESS, nullptr, &opened, &disposition);
    } else {
        rc = RegOpenKeyExA(root_, path.c_str(), 0, KEY_ALL_ACCESS, &opened);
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

bool TRegistry::ValueExists(const std::string& name) const
{
    return key_ && RegQueryValueExA(key_, name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
                       ERROR_SUCCESS;
}

int TRegistry::ReadInteger(const std::string& name) const
{
    DWORD type = REG_NONE;
    DWORD data = 0;
    DWORD size = sizeof data;
    if (!key_ || RegQueryValueExA(key_, name.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS)
        Fail(kGetData, name);
    if (type != REG_DWORD)
        Fail(kDataType, name);
    // Fewer than four bytes would leave part of the number undefined.
    if (size != sizeof data)
        Fail(kGetData, name);
    return static_cast<int>(data);
}

std::string TRegistry::ReadString(const std::string& name) const
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (!key_ || RegQueryValueExA(key_, name.c_str(), nullptr, &type, nullptr, &size) !=
                     ERROR_SUCCESS || size == 0)
        return std::string();
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        Fail(kDataType, name);
    // Room for a terminating NUL that the stored data may lack.
    std::vector<char> buffer(size + 1, '\0');
    DWORD got = size;
    if (RegQueryValueExA(key_, name.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(buffer.data()), &got) != ERROR_SUCCESS)
        Fail(kGetData, name);
    const auto end = std::min<size_t>(got, size);
    std::string text(buffer.data(), end);
    return text.substr(0, text.find('\0'));
}

void TRegistry::WriteInteger(const std::string& name, int value)
{
    const DWORD data = static_cast<DWORD>(value);
    if (!key_ || RegSetValueExA(key_, name.c_str(), 0, REG_DWORD,
                                reinterpret_cast<const BYTE*>(&data), sizeof data) != ERROR_SUCCESS)
        Fail(kSetData, name);
}

void TRegistry::WriteString(const std::string& name, const std::string& value)
{
    if (!key_ || RegSetValueExA(key_, name.c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>(value.size() + 1)) != ERROR_SUCCESS)
        Fail(kSetData, name);
}

bool TRegistry::DeleteValue(const std::string& name)
{
    return key_ && RegDeleteValueA(key_, name.c_str()) == ERROR_SUCCESS;
}

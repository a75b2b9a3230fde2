#pragma once
// Helpers for tests against the real registry of the test prefix: raw values, scratch keys,
// keys that refuse full access, saved and restored keys, and a count of the process's handles.
#include <windows.h>
#include <sddl.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace fixtures {

// Owns one key handle of the test itself.
class Key {
public:
    Key() = default;
    explicit Key(HKEY key) : key_(key) {}
    Key(Key&& other) noexcept : key_(other.key_) { other.key_ = nullptr; }
    Key& operator=(Key&&) = delete;
    ~Key()
    {
        if (key_)
            RegCloseKey(key_);
    }
    HKEY get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }

private:
    HKEY key_ = nullptr;
};

inline Key Open(HKEY root, const std::string& path, REGSAM access = KEY_ALL_ACCESS)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, access, &key) != ERROR_SUCCESS)
        return Key();
    return Key(key);
}

inline Key Create(HKEY root, const std::string& path)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create the key " + path);
    return Key(key);
}

inline bool KeyExists(HKEY root, const std::string& path)
{
    return static_cast<bool>(Open(root, path, KEY_READ));
}

// Deletes a key with everything below it (deepest keys first).
inline void DeleteTree(HKEY root, const std::string& path)
{
    {
        Key key = Open(root, path, KEY_READ);
        if (!key)
            return;
        std::vector<std::string> subkeys;
        for (DWORD i = 0;; ++i) {
            char name[256];
            DWORD length = sizeof name;
            if (RegEnumKeyExA(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            subkeys.emplace_back(name, length);
        }
        for (const std::string& sub : subkeys)
            DeleteTree(root, path + "\\" + sub);
    }
    RegDeleteKeyA(root, path.c_str());
}

// Stores exactly these bytes. The byte after the data is kept non-zero: for string types the
// registry adds a NUL that the caller "forgot" when it finds one right after the data.
inline void PutValue(HKEY root, const std::string& path, const std::string& name, DWORD type,
                     const std::string& bytes)
{
    std::string buffer = bytes + 'X';
    Key key = Create(root, path);
    if (RegSetValueExA(key.get(), name.c_str(), 0, type,
                       reinterpret_cast<const BYTE*>(buffer.data()),
                       static_cast<DWORD>(bytes.size())) != ERROR_SUCCESS)
        throw std::runtime_error("cannot set the value " + name);
}

inline std::string Dword(DWORD n)
{
    return std::string(reinterpret_cast<const char*>(&n), sizeof n);
}

// A value as the ANSI functions see it: what the program under test sees.
struct Stored {
    bool exists = false;
    DWORD type = REG_NONE;
    std::string data;

    bool operator==(const Stored& o) const
    {
        return exists == o.exists && (!exists || (type == o.type && data == o.data));
    }
};

inline Stored Peek(HKEY root, const std::string& path, const std::string& name)
{
    Stored stored;
    Key key = Open(root, path, KEY_READ);
    DWORD size = 0;
    if (!key || RegQueryValueExA(key.get(), name.c_str(), nullptr, &stored.type, nullptr,
                                 &size) != ERROR_SUCCESS)
        return stored;
    stored.data.assign(size, '\0');
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &stored.type,
                         reinterpret_cast<BYTE*>(stored.data.data()), &size) != ERROR_SUCCESS)
        throw std::runtime_error("cannot read the value " + name);
    stored.data.resize(size);
    stored.exists = true;
    return stored;
}

inline std::vector<std::wstring> ValueNames(HKEY root, const std::string& path)
{
    std::vector<std::wstring> names;
    Key key = Open(root, path, KEY_READ);
    for (DWORD i = 0; key; ++i) {
        wchar_t name[16384];
        DWORD length = 16384;
        if (RegEnumValueW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

// The number of handles this process holds, from the system's handle table (Wine's
// GetProcessHandleCount always answers 0). Registry keys are handles like any other.
inline int OpenHandles()
{
    struct Entry {
        ULONG process;
        BYTE type;
        BYTE flags;
        USHORT handle;
        PVOID object;
        ACCESS_MASK access;
    };
    struct Table {
        ULONG count;
        Entry entries[1];
    };
    using Query = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
    static const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    const ULONG kSystemHandleInformation = 16;
    std::vector<BYTE> buffer(1 << 20);
    ULONG needed = 0;
    while (query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                 &needed) != 0) {
        if (buffer.size() > (64u << 20))
            throw std::runtime_error("cannot list the handles");
        buffer.resize(buffer.size() * 2);
    }
    const auto* table = reinterpret_cast<const Table*>(buffer.data());
    int count = 0;
    for (ULONG i = 0; i < table->count; ++i)
        if (table->entries[i].process == GetCurrentProcessId())
            ++count;
    return count;
}

// Gives a key a DACL that grants everyone KEY_READ and nothing else, and puts the old DACL back
// at the end. The owner keeps the right to change the DACL, so the key can be restored.
class ReadOnlyKey {
public:
    ReadOnlyKey(HKEY root, std::string path) : root_(root), path_(std::move(path))
    {
        Key key = Open(root_, path_, READ_CONTROL | WRITE_DAC);
        if (!key)
            throw std::runtime_error("cannot open the key " + path_ + " to change its DACL");
        DWORD size = 0;
        RegGetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, nullptr, &size);
        saved_.resize(size);
        if (RegGetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, saved_.data(), &size) !=
            ERROR_SUCCESS)
            throw std::runtime_error("cannot read the DACL of " + path_);
        PSECURITY_DESCRIPTOR readOnly = nullptr;
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;KR;;;WD)",
                                                                  SDDL_REVISION_1, &readOnly,
                                                                  nullptr))
            throw std::runtime_error("cannot build a read-only DACL");
        const LONG rc = RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, readOnly);
        LocalFree(readOnly);
        if (rc != ERROR_SUCCESS)
            throw std::runtime_error("cannot set the DACL of " + path_);
    }
    ReadOnlyKey(const ReadOnlyKey&) = delete;
    ReadOnlyKey& operator=(const ReadOnlyKey&) = delete;
    ~ReadOnlyKey()
    {
        Key key = Open(root_, path_, WRITE_DAC);
        if (key)
            RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, saved_.data());
    }

private:
    HKEY root_;
    std::string path_;
    std::vector<BYTE> saved_;
};

// A whole key tree as the wide functions store it, to put a real key back exactly.
struct Tree {
    struct Value {
        DWORD type;
        std::vector<BYTE> data;
    };
    std::map<std::wstring, Value> values;
    std::map<std::wstring, Tree> subkeys;
};

inline Tree SaveTree(HKEY key)
{
    Tree tree;
    for (DWORD i = 0;; ++i) {
        wchar_t name[16384];
        DWORD length = 16384, type = 0, size = 0;
        if (RegEnumValueW(key, i, name, &length, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        Tree::Value value{type, std::vector<BYTE>(size + 2)};
        length = 16384;
        RegEnumValueW(key, i, name, &length, nullptr, &type, value.data.data(), &size);
        value.data.resize(size);
        tree.values[std::wstring(name, length)] = value;
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD length = 256;
        if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        HKEY sub = nullptr;
        if (RegOpenKeyExW(key, name, 0, KEY_READ, &sub) == ERROR_SUCCESS) {
            Key owner(sub);
            tree.subkeys[std::wstring(name, length)] = SaveTree(sub);
        }
    }
    return tree;
}

inline void RestoreTree(HKEY key, const Tree& tree)
{
    for (const auto& [name, value] : tree.values) {
        std::vector<BYTE> buffer = value.data;
        buffer.push_back('X');  // keep the registry from adding a NUL the data lacks
        buffer.push_back('X');
        RegSetValueExW(key, name.c_str(), 0, value.type, buffer.data(),
                       static_cast<DWORD>(value.data.size()));
    }
    for (const auto& [name, sub] : tree.subkeys) {
        HKEY child = nullptr;
        if (RegCreateKeyExW(key, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &child, nullptr) == ERROR_SUCCESS) {
            Key owner(child);
            RestoreTree(child, sub);
        }
    }
}

// Remembers a key's values (and which part of its path existed) and puts them back as they
// were, whatever the test did to them: values written or deleted, the key created.
class SavedKey {
public:
    SavedKey(HKEY root, std::string path) : root_(root), path_(std::move(path))
    {
        // The first key of the path that does not exist, if any: it and all below go at the end.
        std::string::size_type at = 0;
        while (true) {
            at = path_.find('\\', at + 1);
            const std::string prefix = path_.substr(0, at);
            if (!KeyExists(root_, prefix)) {
                firstMissing_ = prefix;
                break;
            }
            if (at == std::string::npos)
                break;
        }
        if (firstMissing_.empty()) {
            Key key = Open(root_, path_, KEY_READ);
            values_ = SaveTree(key.get()).values;
        }
    }
    SavedKey(const SavedKey&) = delete;
    SavedKey& operator=(const SavedKey&) = delete;
    ~SavedKey()
    {
        if (!firstMissing_.empty()) {
            DeleteTree(root_, firstMissing_);
            return;
        }
        Key key = Open(root_, path_);
        if (!key)
            return;
        for (const std::wstring& name : ValueNames(root_, path_))
            RegDeleteValueW(key.get(), name.c_str());
        Tree values;
        values.values = values_;
        RestoreTree(key.get(), values);
    }

private:
    HKEY root_;
    std::string path_;
    std::string firstMissing_;
    std::map<std::wstring, Tree::Value> values_;
};

// Takes an existing key (its whole tree) out of the registry and puts it back at the end.
class KeyAside {
public:
    KeyAside(HKEY root, std::string path) : root_(root), path_(std::move(path))
    {
        Key key = Open(root_, path_, KEY_READ);
        existed_ = static_cast<bool>(key);
        if (existed_)
            tree_ = SaveTree(key.get());
        DeleteTree(root_, path_);
        if (KeyExists(root_, path_))
            throw std::runtime_error("cannot take the key " + path_ + " away");
    }
    KeyAside(const KeyAside&) = delete;
    KeyAside& operator=(const KeyAside&) = delete;
    ~KeyAside()
    {
        DeleteTree(root_, path_);
        if (!existed_)
            return;
        try {
            Key key = Create(root_, path_);
            RestoreTree(key.get(), tree_);
        } catch (const std::exception&) {
        }
    }

private:
    HKEY root_;
    std::string path_;
    bool existed_ = false;
    Tree tree_;
};

}  // namespace fixtures

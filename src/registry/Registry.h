#pragma once
#include <windows.h>

#include <string>

#include "vcl/Exception.h"

// Raised by the registry object, with the value's name in the message.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// One accessor of the registry: a root key and at most one open key, opened with full access.
// Value operations act on the open key. The destructor closes the key (release).
class TRegistry {
public:
    TRegistry() = default;
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey() const { return root_; }
    void SetRootKey(HKEY root);
    HKEY CurrentKey() const { return key_; }

    bool OpenKey(const std::string& path, bool canCreate);
    void CloseKey();

    bool ValueExists(const std::string& name) const;
    int ReadInteger(const std::string& name) const;
    std::string ReadString(const std::string& name) const;
    void WriteInteger(const std::string& name, int value);
    void WriteString(const std::string& name, const std::string& value);
    bool DeleteValue(const std::string& name);

private:
    HKEY root_ = HKEY_CURRENT_USER;
    HKEY key_ = nullptr;
};

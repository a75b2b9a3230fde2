#pragma once
#include <windows.h>

#include "vcl/Exception.h"
#include "vcl/Str.h"

// The error of a registry operation, with the value's name in the message; a default-made one
// is no error. Returned, never thrown: the caller stops at the failing step and passes it on.
class [[nodiscard]] ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// One accessor of the registry: a root key and at most one open key, opened with full access
// (under WOW64, in the 64-bit view that the system reads).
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

    bool OpenKey(const char* path, bool canCreate);
    void CloseKey();

    bool ValueExists(const char* name) const;
    // A read stores the value in `value` and returns no error, or returns the error and
    // leaves `value` as it was.
    ERegistryException ReadInteger(const char* name, int& value) const;
    ERegistryException ReadString(const char* name, AnsiString& value) const;
    ERegistryException WriteInteger(const char* name, int value);
    ERegistryException WriteString(const char* name, const char* value);
    bool DeleteValue(const char* name);

private:
    HKEY root_ = HKEY_CURRENT_USER;
    HKEY key_ = nullptr;
};

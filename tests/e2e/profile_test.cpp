// A profile that has never seen the program: no tweak values, no policy keys.
#include <doctest/doctest.h>

#include <memory>

#include "driver.h"
#include "karvel_data.h"

using namespace e2e;

TEST_SUITE("profile") {

TEST_CASE("an empty profile: every button shows its missing-value caption, the probe makes the empty keys")
{
    struct KeyRow {
        HKEY root;
        const char* path;
        bool created;  // the probe opens it with create
    };
    const KeyRow keys[] = {
        {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer", true},
        {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\ActiveDesktop", true},
        {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System", true},
        {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced", true},
        {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\policies\\Explorer", true},
        {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\SystemRestore", true},
        {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug", true},
        {HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\FileSystem", true},
        // The page-file probe opens its key only when it exists.
        {HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management", false},
    };
    RemoveAllTweakValues();  // the keys that stay (shared with other settings) lose the values
    std::vector<std::unique_ptr<KeyAway>> away;
    for (const KeyRow& k : keys) away.push_back(std::make_unique<KeyAway>(k.root, k.path));

    auto captions = CaptionsAtStart();
    for (const TweakRow& t : Tweaks()) {
        INFO("button: " << std::string(t.button));
        CHECK(captions[t.button] == std::wstring(t.missing));
        CHECK(ReadValue(t.root, t.path, t.value) == Missing());
    }
    for (const KeyRow& k : keys) {
        INFO("path: " << k.path);
        CHECK(KeyExists(k.root, k.path) == k.created);
        if (k.created) CHECK(ValueCount(k.root, k.path) == 0);
    }
}

}  // TEST_SUITE

// Karvel on 64-bit Windows. There the 32-bit program runs under WOW64, where HKLM\SOFTWARE has
// two views: the 64-bit one, which the system reads, and the 32-bit one (Wow6432Node). The
// buttons must show and change the first and leave the second alone.
#include <doctest/doctest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "driver.h"
#include "karvel_data.h"

using namespace e2e;

namespace {

constexpr REGSAM k64 = KEY_WOW64_64KEY;
constexpr REGSAM k32 = KEY_WOW64_32KEY;

bool UnderSoftware(const TweakRow& t)
{
    return t.root == HKEY_LOCAL_MACHINE && !_strnicmp(t.path, "SOFTWARE\\", 9);
}

// Wine makes the 32-bit view's SOFTWARE\Microsoft\Windows\CurrentVersion\Policies a link to the
// 64-bit key, so there both views are one key (on XP x64 they are two).
bool Shared(const TweakRow& t)
{
    const char policies[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\";
    return !_strnicmp(t.path, policies, sizeof policies - 1);
}

// Where the 32-bit view lacks a key, Wine shows a 32-bit program the 64-bit one (Windows would
// make the key in the 32-bit view). So each key gets one of its own in the 32-bit view, where
// Windows keeps it: SOFTWARE\Wow6432Node, or SOFTWARE\Classes\Wow6432Node for classes.
void GiveOwn32BitKey(const TweakRow& t)
{
    const std::string path = t.path;
    const std::string classes = "SOFTWARE\\Classes\\";
    const std::string own = !_strnicmp(t.path, classes.c_str(), classes.size())
                                ? classes + "Wow6432Node\\" + path.substr(classes.size())
                                : "SOFTWARE\\Wow6432Node\\" + path.substr(9);
    HKEY key = nullptr;
    REQUIRE_MESSAGE(RegCreateKeyExA(t.root, own.c_str(), 0, nullptr, 0, KEY_READ | k64, nullptr,
                                    &key, nullptr) == ERROR_SUCCESS,
                    "cannot make " << own);
    RegCloseKey(key);
}

}  // namespace

TEST_SUITE("wow64") {

TEST_CASE("under WOW64 the buttons show and change the 64-bit view of HKLM\\SOFTWARE")
{
    // Every other tweak shows its other caption in the 64-bit view; under HKLM\SOFTWARE the
    // 32-bit view holds the value of the opposite caption, so the captions tell the views apart.
    // (HKEY_CURRENT_USER and HKLM\SYSTEM have one view.)
    std::vector<const TweakRow*> software;
    bool alternate = false;
    for (const TweakRow& t : Tweaks()) {
        alternate = !alternate;
        WriteValue(t.root, t.path, t.value, StoredFor(t, alternate ? t.alternate : t.primary),
                   k64);
        if (!UnderSoftware(t)) continue;
        software.push_back(&t);
        if (Shared(t)) continue;
        GiveOwn32BitKey(t);
        WriteValue(t.root, t.path, t.value, StoredFor(t, alternate ? t.primary : t.alternate),
                   k32);
    }
    REQUIRE(software.size() == 6);
    std::map<std::string, Value> view32;
    for (const TweakRow* t : software) {
        INFO("tweak: " << std::string(t->button));
        view32[t->button] = ReadValue(t->root, t->path, t->value, k32);
        // The prefix has two views there (it is a 64-bit one), but for the shared key.
        const Value view64 = ReadValue(t->root, t->path, t->value, k64);
        REQUIRE_MESSAGE((view64 == view32[t->button]) == Shared(*t),
                        "64-bit view: " << Describe(view64)
                                        << ", 32-bit view: " << Describe(view32[t->button]));
    }

    Karvel k;
    k.Shown();
    for (const TweakRow& t : Tweaks()) {
        INFO("button: " << std::string(t.button));
        CHECK(k.Caption(t.button) ==
              std::wstring(CaptionFor(t, ReadValue(t.root, t.path, t.value, k64))));
    }

    // A click on each HKLM\SOFTWARE button does what its caption in the 64-bit view says, there,
    // and shows no error; the 32-bit view stays as it was.
    for (const TweakRow* t : software) {
        INFO("button: " << std::string(t->button));
        const Value before = ReadValue(t->root, t->path, t->value, k64);
        const Value after = AfterClick(*t, CaptionFor(*t, before), before);
        REQUIRE(!(after == before));
        REQUIRE(k.ClickAndWait(t->button));
        CHECK(ReadValue(t->root, t->path, t->value, k64) == after);
        if (!Shared(*t))
            CHECK(ReadValue(t->root, t->path, t->value, k32) == view32[t->button]);
        CHECK_MESSAGE(!k.VisibleBox(), "a click that works shows nothing");
    }

    k.Click("exit");
    REQUIRE(k.WaitExit());
    CHECK(k.ExitCode() == 0);
}

}  // TEST_SUITE

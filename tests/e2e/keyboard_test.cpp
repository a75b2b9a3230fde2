// The keyboard, by real key presses through the input queue: Tab and Shift+Tab walk every
// button, the arrows move inside a group and wrap, Enter and Space click the focused button.
#include <doctest/doctest.h>

#include <cstring>
#include <string>

#include "driver.h"
#include "karvel_data.h"

using namespace e2e;

namespace {

// The tab cycle: group by group, down the left column then the right, then About and Exit.
const char* const kCycle[] = {"pages", "watss", "ntffs", "dlls", "users", "votts",
                              "animates", "strelki", "nodob", "resst", "dekstop", "zastavka",
                              "loggoff", "docs", "uus", "podzkaz", "pzadach", "proggs",
                              "abst", "exit"};
constexpr int kCycleLength = sizeof kCycle / sizeof kCycle[0];

// Presses a key and waits for the focus to reach `expected`.
void KeyMovesFocus(Karvel& k, HWND main, WORD vk, std::initializer_list<WORD> mods,
                   const char* expected)
{
    PressKey(vk, mods);
    HWND want = k.Control(expected);
    bool reached = WaitFor([&] { return FocusOf(main) == want; });
    CHECK_MESSAGE(reached, "expected the focus on " << std::string(expected) << ", it is on "
                                                    << k.NameOf(FocusOf(main)));
}

struct Started {
    Karvel k;
    HWND main = nullptr;
    Started()
    {
        main = k.Shown();
        REQUIRE(MakeForeground(main));
        // The first control in tab order has the focus when the window shows.
        REQUIRE(WaitFor([&] { return FocusOf(main) == k.Control("pages"); }));
    }
    ~Started()
    {
        if (k.Running()) PostMessageW(main, WM_CLOSE, 0, 0);
        k.WaitExit();
    }
};

}  // namespace

TEST_SUITE("keyboard") {

TEST_CASE("Tab walks the whole cycle and Shift+Tab walks it back")
{
    RemoveAllTweakValues();
    Started s;
    for (int i = 1; i <= kCycleLength; ++i)
        KeyMovesFocus(s.k, s.main, VK_TAB, {}, kCycle[i % kCycleLength]);
    for (int i = kCycleLength - 1; i >= 0; --i)
        KeyMovesFocus(s.k, s.main, VK_TAB, {VK_SHIFT}, kCycle[i]);
}

TEST_CASE("the arrow keys move the focus inside a group and wrap")
{
    RemoveAllTweakValues();
    Started s;
    for (int group = 0; group < 3; ++group) {
        const char* const* g = kCycle + group * 6;
        CAPTURE(group);
        if (group > 0)  // into the group by Tab, from the last button of the one before
            KeyMovesFocus(s.k, s.main, VK_TAB, {}, g[0]);
        for (int i = 1; i <= 6; ++i) KeyMovesFocus(s.k, s.main, VK_RIGHT, {}, g[i % 6]);
        for (int i = 1; i <= 6; ++i) KeyMovesFocus(s.k, s.main, VK_DOWN, {}, g[i % 6]);
        for (int i = 5; i >= 0; --i) KeyMovesFocus(s.k, s.main, VK_LEFT, {}, g[i]);
        for (int i = 5; i >= 0; --i) KeyMovesFocus(s.k, s.main, VK_UP, {}, g[i]);
        // To the group's last button, from where Tab leaves the group.
        KeyMovesFocus(s.k, s.main, VK_UP, {}, g[5]);
    }
}

TEST_CASE("Enter and Space click the focused button")
{
    struct KeyCase {
        WORD key;
        const char* button;
    };
    for (KeyCase c : {KeyCase{VK_RETURN, "users"}, KeyCase{VK_SPACE, "loggoff"},
                      KeyCase{VK_RETURN, "proggs"}, KeyCase{VK_SPACE, "dlls"}}) {
        INFO("button: " << std::string(c.button));
        CAPTURE(c.key);
        RemoveAllTweakValues();
        const TweakRow& t = Tweak(c.button);
        Value after = AfterClick(t, t.primary, Missing());
        Started s;
        int steps = 0;
        while (std::strcmp(kCycle[steps], c.button)) ++steps;
        for (int i = 1; i <= steps; ++i) KeyMovesFocus(s.k, s.main, VK_TAB, {}, kCycle[i]);
        CHECK(ReadValue(t.root, t.path, t.value) == Missing());
        PressKey(c.key);
        CHECK(WaitFor([&] { return ReadValue(t.root, t.path, t.value) == after; }));
        CHECK(ReadValue(t.root, t.path, t.value) == after);
        // Nothing else was clicked on the way.
        for (const TweakRow& other : Tweaks())
            if (&other != &t) CHECK(ReadValue(other.root, other.path, other.value) == Missing());
    }
}

TEST_CASE("Enter and Space on About open the dialog and Space on its OK closes it; on Exit they end the program")
{
    for (WORD key : {WORD(VK_RETURN), WORD(VK_SPACE)}) {
        CAPTURE(key);
        RemoveAllTweakValues();
        Started s;
        // Forward to About: Wine may drop an injected Shift just after a window maps.
        for (int i = 1; kCycle[i - 1] != std::string("abst"); ++i)
            KeyMovesFocus(s.k, s.main, VK_TAB, {}, kCycle[i]);
        PressKey(key);
        HWND about = s.k.WaitAbout();
        REQUIRE_MESSAGE(about, "the key on About opened no dialog");
        REQUIRE(WaitKeyboardOn(about, ChildByText(about, L"OK")));
        PressKey(VK_SPACE);
        REQUIRE_MESSAGE(WaitFor([&] { return !IsWindowVisible(about); }), "Space on OK left the dialog open");
        // Back where it was: the main window, the focus on About.
        CHECK(WaitKeyboardOn(s.main, s.k.Control("abst")));
        KeyMovesFocus(s.k, s.main, VK_TAB, {}, "exit");
        PressKey(key);
        REQUIRE_MESSAGE(s.k.WaitExit(), "the key on Exit left the program running");
        CHECK(s.k.ExitCode() == 0);
        for (const TweakRow& t : Tweaks()) CHECK(ReadValue(t.root, t.path, t.value) == Missing());
    }
}

TEST_CASE("Esc on the main window does nothing: the window stays and the focus stays")
{
    RemoveAllTweakValues();
    Started s;
    // On every button of the cycle: Esc, then Tab. Keys are taken in order, so when the focus
    // reaches the next button, the Esc has been handled, and it moved nothing.
    for (int i = 0; i < kCycleLength; ++i) {
        INFO("focus on " << std::string(kCycle[i]));
        REQUIRE(FocusOf(s.main) == s.k.Control(kCycle[i]));
        PressKey(VK_ESCAPE);
        KeyMovesFocus(s.k, s.main, VK_TAB, {}, kCycle[(i + 1) % kCycleLength]);
        REQUIRE(s.k.Running());
        CHECK(IsWindowVisible(s.main));
        CHECK(GetForegroundWindow() == s.main);
        CHECK_MESSAGE(!s.k.VisibleBox(), "Esc opened a window");
    }
    for (const TweakRow& t : Tweaks()) CHECK(ReadValue(t.root, t.path, t.value) == Missing());
}

}  // TEST_SUITE

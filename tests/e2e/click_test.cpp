// Clicks: each writes, creates or deletes its value as its tweak says, the caption stays, and
// the next start shows the caption of the new value. A refused write shows the error box.
#include <doctest/doctest.h>

#include "driver.h"
#include "karvel_data.h"

using namespace e2e;

namespace {

struct ClickCase {
    const char* button;
    bool missing;       // the value is missing at start, else it holds what `caption` needs
    bool alternate;     // the caption the stored value gives (ignored when missing)
};

void RunClickCase(const ClickCase& c)
{
    const TweakRow& t = Tweak(c.button);
    INFO("button: " << std::string(t.button));
    CAPTURE(c.missing);
    CAPTURE(c.alternate);
    StoreCaptions(false);
    Value before = c.missing ? Missing() : StoredFor(t, c.alternate ? t.alternate : t.primary);
    WriteValue(t.root, t.path, t.value, before);
    std::wstring caption = CaptionFor(t, before);
    Value after = AfterClick(t, caption.c_str(), before);
    REQUIRE(!(after == before));  // the case must show a change

    {
        Karvel k;
        k.Shown();
        REQUIRE(k.Caption(t.button) == caption);
        // Twice: the second click finds the same caption and does the same again.
        for (int i = 0; i < 2; ++i) {
            REQUIRE(k.ClickAndWait(t.button));
            CHECK(ReadValue(t.root, t.path, t.value) == after);
            CHECK(k.Caption(t.button) == caption);
            CHECK_MESSAGE(!k.VisibleBox(), "a click that works shows nothing");
        }
        PostMessageW(k.MainWindow(), WM_CLOSE, 0, 0);
        CHECK(k.WaitExit());
    }
    std::wstring next = CaptionFor(t, after);
    CHECK(next != caption);
    CHECK(CaptionsAtStart()[t.button] == next);
}

}  // namespace

TEST_SUITE("click") {

TEST_CASE("a click on a System button writes its value; the next start shows the other caption")
{
    const ClickCase cases[] = {
        {"votts", false, false},  // DisableSR 1 -> write 0
        {"votts", false, true},   // 0 -> write 1
        {"pages", false, true},   // ClearPageFileAtShutdown 1 -> write 0
        {"pages", true, false},   // missing -> created as 1
        {"watss", true, false},   // Auto missing -> created as "1"
        {"watss", false, true},   // "1" -> "0", the value exists
        {"ntffs", true, false},   // missing -> created as 0
        {"dlls", false, false},   // 0 -> 1
        {"users", false, true},   // 0 -> 1
        {"users", true, false},   // missing -> 0
    };
    for (const ClickCase& c : cases) RunClickCase(c);
}

TEST_CASE("a click on Explorer and Start menu buttons: every kind of action")
{
    const ClickCase cases[] = {
        {"animates", true, false},   // string, missing -> created as "1"
        {"animates", false, true},   // write if present: "1" -> "0"
        {"strelki", false, false},   // presence: an existing IsShortcut is deleted
        {"strelki", true, true},     // create if missing: IsShortcut created as "1"
        {"nodob", false, false},     // "20000" -> "1000"
        {"nodob", true, false},      // missing -> "1000"
        {"nodob", false, true},      // "1000" -> "20000"
        {"resst", false, true},      // 1 -> 0
        {"dekstop", false, true},    // delete if present: NoChangingWallpaper 1 is deleted
        {"dekstop", true, false},    // missing -> 1
        {"zastavka", false, true},   // write if present: 1 -> 0
        {"loggoff", true, false},    // missing -> 1
        {"docs", false, false},      // the machine-wide one: 0 -> 1
        {"uus", false, true},        // 1 -> 0
        {"podzkaz", true, false},    // reversed: missing -> 0
        {"podzkaz", false, true},    // 0 -> 1
        {"pzadach", false, false},   // 0 -> 1
        {"proggs", false, true},     // 1 -> 0
    };
    for (const ClickCase& c : cases) RunClickCase(c);
}

TEST_CASE("the mouse: a tweak button in each group box, About and Exit, each at its centre")
{
    RemoveAllTweakValues();
    Karvel k;
    HWND main = k.Shown();
    REQUIRE(MakeForeground(main));
    // The pointer goes through the group box to the button in it, as it would on a screen.
    for (const char* button : {"ntffs", "strelki", "proggs"}) {
        INFO("button: " << std::string(button));
        const TweakRow& t = Tweak(button);
        const Value after = AfterClick(t, CaptionFor(t, Missing()), Missing());
        REQUIRE(!(after == Missing()));
        ClickAt(CentreOf(k.Control(button)));
        CHECK(WaitFor([&] { return ReadValue(t.root, t.path, t.value) == after; }));
        CHECK(FocusOf(main) == k.Control(button));
    }
    ClickAt(CentreOf(k.Control("abst")));
    HWND about = k.WaitAbout();
    REQUIRE_MESSAGE(about, "a click on About opened no dialog");
    CHECK_FALSE(IsWindowEnabled(main));
    REQUIRE(WaitKeyboardOn(about, ChildByText(about, L"OK")));
    PressKey(VK_RETURN);
    REQUIRE(WaitFor([&] { return !IsWindowVisible(about); }));
    REQUIRE(WaitFor([&] { return IsWindowEnabled(main) != FALSE; }));
    ClickAt(CentreOf(k.Control("exit")));
    REQUIRE_MESSAGE(k.WaitExit(), "a click on Exit left the program running");
    CHECK(k.ExitCode() == 0);
}

TEST_CASE("two quick clicks on About, the dialog closed by Enter between them, open it twice")
{
    // The second click comes within the double-click time, at the same spot: the button gets it
    // as a double click. The time is made long here so that the dialog's opening and closing
    // in between, however slow, stay inside it: Windows takes at most 5 s, Wine takes more.
    const DWORD doubleClick = 30000;
    ValueForNow slow(HKEY_CURRENT_USER, "Control Panel\\Mouse", "DoubleClickSpeed",
                     Sz(std::to_string(doubleClick)));
    Karvel k;
    HWND main = k.Shown();
    REQUIRE(MakeForeground(main));
    const POINT spot = CentreOf(k.Control("abst"));
    DWORD first = 0;
    for (int click = 1; click <= 2; ++click) {
        CAPTURE(click);
        if (click == 1)
            first = GetTickCount();
        else
            REQUIRE(GetTickCount() - first < doubleClick - 1000);  // within it, with room
        ClickAt(spot);
        HWND about = k.WaitAbout();
        REQUIRE_MESSAGE(about, "the click opened no dialog");
        REQUIRE(WaitKeyboardOn(about, ChildByText(about, L"OK")));
        PressKey(VK_RETURN);
        REQUIRE(WaitFor([&] { return !IsWindowVisible(about); }));
        REQUIRE(WaitFor([&] { return IsWindowEnabled(main) != FALSE && GetForegroundWindow() == main; }));
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
    CHECK(k.WaitExit());
}

TEST_CASE("a click whose value was removed after the start and whose action needs it does nothing")
{
    for (const char* button : {"watss", "animates", "zastavka", "dekstop"}) {
        const TweakRow& t = Tweak(button);
        INFO("button: " << std::string(button));
        StoreCaptions(false);
        WriteValue(t.root, t.path, t.value, StoredFor(t, t.alternate));
        Karvel k;
        k.Shown();
        REQUIRE(k.Caption(button) == std::wstring(t.alternate));
        WriteValue(t.root, t.path, t.value, Missing());
        REQUIRE(k.ClickAndWait(button));
        CHECK(ReadValue(t.root, t.path, t.value) == Missing());
        CHECK(!k.VisibleBox());
        CHECK(k.Caption(button) == std::wstring(t.alternate));
        PostMessageW(k.MainWindow(), WM_CLOSE, 0, 0);
        CHECK(k.WaitExit());
    }
}

TEST_CASE("ntffs: the value a click creates bears the name NtfsDisableLastAccessUpdate")
{
    const TweakRow& t = Tweak("ntffs");
    StoreCaptions(false);
    WriteValue(t.root, t.path, t.value, Missing());
    Karvel k;
    k.Shown();
    REQUIRE(k.ClickAndWait("ntffs"));
    bool found = false;
    for (const auto& [name, value] : KeyValues(t.root, t.path))
        if (name == "NtfsDisableLastAccessUpdate") found = value == Dword(0);
    CHECK(found);
    PostMessageW(k.MainWindow(), WM_CLOSE, 0, 0);
    CHECK(k.WaitExit());
}

TEST_CASE("a refused write shows the error box; after OK the window keeps working")
{
    const TweakRow& votts = Tweak("votts");
    const TweakRow& users = Tweak("users");
    StoreCaptions(false);
    WriteValue(votts.root, votts.path, votts.value, Dword(1));
    WriteValue(users.root, users.path, users.value, Missing());
    ReadOnlyKey refused(votts.root, votts.path);

    Karvel k;
    HWND main = k.Shown();
    CHECK_MESSAGE(!k.VisibleBox(), "a refused key is no probe error");
    REQUIRE(k.Caption("votts") == std::wstring(votts.primary));

    for (int round = 0; round < 2; ++round) {  // the second time: still the same box
        CAPTURE(round);
        k.Click("votts");
        HWND box = k.WaitBox();
        REQUIRE(box);
        CheckProgramBox(box, L"Failed to set data for 'DisableSR'", Icon::Shown);
        CHECK(ReadValue(votts.root, votts.path, votts.value) == Dword(1));
        // Modal, and owned by the application's window, the one that carries the title.
        CHECK_FALSE(IsWindowEnabled(main));
        HWND owner = GetWindow(box, GW_OWNER);
        CHECK(owner != main);
        CHECK(Text(owner) == std::wstring(kTitle));
        PressOk(box);
        CHECK(WaitFor([&] { return IsWindowEnabled(main) != FALSE; }));
        CHECK(IsWindowVisible(main));
        CHECK(k.Caption("votts") == std::wstring(votts.primary));
    }
    // The window goes on: another button's click works.
    REQUIRE(k.ClickAndWait("users"));
    CHECK(ReadValue(users.root, users.path, users.value) == Dword(0));
    CHECK(!k.VisibleBox());
    PostMessageW(main, WM_CLOSE, 0, 0);
    CHECK(k.WaitExit());
    CHECK(k.ExitCode() == 0);
}

}  // TEST_SUITE

// One short run of Karvel as a person meets it, start to exit: the main window with the captions
// that a planted registry gives, one click that writes, one refused write with its error box, and
// the Exit button's exit code. A quick first look at a build before the full suites.
#include <doctest/doctest.h>

#include "driver.h"
#include "karvel_data.h"

using namespace e2e;

TEST_SUITE("smoke") {

TEST_CASE("the main window, a click that writes, a refused write, and exit code 0")
{
    // Every other tweak shows its other caption; then DisableSR is 1 and its key refuses writes,
    // and NoRecentDocsHistory (under HKLM\SOFTWARE, where a 32-bit program on 64-bit Windows
    // would look elsewhere) is 0.
    bool alternate = false;
    for (const TweakRow& t : Tweaks())
        WriteValue(t.root, t.path, t.value,
                   StoredFor(t, (alternate = !alternate) ? t.alternate : t.primary));
    const TweakRow& votts = Tweak("votts");
    const TweakRow& docs = Tweak("docs");
    WriteValue(votts.root, votts.path, votts.value, Dword(1));
    WriteValue(docs.root, docs.path, docs.value, Dword(0));
    ReadOnlyKey refused(votts.root, votts.path);

    Karvel k;
    k.WaitMainWindowVisible();
    HWND main = k.Shown();
    SIZE client = ClientSize(main);
    CHECK(client.cx == 488);
    CHECK(client.cy == 425);
    for (const ControlRow& row : Controls()) {
        INFO("control: " << std::string(row.name));
        HWND c = Descendant(main, ControlId(row.name));
        REQUIRE(c);
        CHECK(IsWindowVisible(c));
        RECT r = RectInParent(c);
        CHECK(r.left == row.left);
        CHECK(r.top == row.top);
        bool tweak = false;
        for (const TweakRow& t : Tweaks()) {
            if (std::string(t.button) != row.name) continue;
            tweak = true;
            CHECK(Text(c) == std::wstring(CaptionFor(t, ReadValue(t.root, t.path, t.value))));
        }
        if (!tweak) CHECK(Text(c) == std::wstring(row.caption));
    }

    // A click that writes: the value changes, the caption stays, no box.
    std::wstring caption = k.Caption("docs");
    Value after = AfterClick(docs, caption.c_str(), Dword(0));
    REQUIRE(!(after == Dword(0)));
    REQUIRE(k.ClickAndWait("docs"));
    CHECK(ReadValue(docs.root, docs.path, docs.value) == after);
    CHECK(k.Caption("docs") == caption);
    CHECK_MESSAGE(!k.VisibleBox(), "a click that works shows nothing");

    // A refused write: the error box, modal; the value stays.
    k.Click("votts");
    HWND box = k.WaitBox();
    REQUIRE(box);
    CheckProgramBox(box, L"Failed to set data for 'DisableSR'", Icon::Shown);
    CHECK_FALSE(IsWindowEnabled(main));
    CHECK(ReadValue(votts.root, votts.path, votts.value) == Dword(1));
    PressOk(box);
    CHECK(WaitFor([&] { return IsWindowEnabled(main) != FALSE; }));

    k.Click("exit");
    REQUIRE(k.WaitExit());
    CHECK(k.ExitCode() == 0);
}

}  // TEST_SUITE

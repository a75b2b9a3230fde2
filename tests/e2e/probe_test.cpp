// The state probe at start: captions from a prepared registry, and the messages of failing
// probes, in probe order, before the main window shows.
#include <doctest/doctest.h>

#include <map>

#include "driver.h"
#include "karvel_data.h"

using namespace e2e;

TEST_SUITE("probe") {

TEST_CASE("a prepared registry gives every button the caption of its value")
{
    // Each tweak once at its primary and once at its alternate caption, by a stored value.
    for (bool alternate : {true, false}) {
        CAPTURE(alternate);
        StoreCaptions(alternate);
        auto captions = CaptionsAtStart();
        for (const TweakRow& t : Tweaks()) {
            INFO("button: " << std::string(t.button));
            CHECK(captions[t.button] == std::wstring(alternate ? t.alternate : t.primary));
        }
    }
}

TEST_CASE("values that no probe map knows leave every button its design-time caption")
{
    // DWORD tweaks decide on the low-order byte, 1 or 0; string tweaks on two exact texts. The
    // values below are none of those, so each button keeps the caption the window was designed
    // with: the captions of the window's own table, not of the tweaks'. The presence tweak has
    // no such state (a value there counts as present, whatever it holds): it is left out.
    const DWORD numbers[] = {2, 255, 0x102, 0xFFFFFFFF};
    const char* const texts[] = {"5000", "", "1 ", "01"};
    std::size_t n = 0, t = 0;
    std::vector<std::string> checked;
    for (const TweakRow& row : Tweaks()) {
        if (row.probe == Probe::Presence) continue;
        const Value v = row.probe == Probe::Dword ? Dword(numbers[n++ % 4]) : Sz(texts[t++ % 4]);
        WriteValue(row.root, row.path, row.value, v);
        checked.push_back(row.button);
    }

    auto captions = CaptionsAtStart();
    for (const std::string& button : checked) {
        INFO("button: " << button);
        const ControlRow* designed = nullptr;
        for (const ControlRow& c : Controls())
            if (button == c.name) designed = &c;
        REQUIRE(designed);
        CHECK(captions[button] == std::wstring(designed->caption));
    }
}

TEST_CASE("wrongly typed or sized values show their messages in probe order before the main window")
{
    struct Bad {
        const char* button;
        Value value;
    };
    const std::vector<std::vector<Bad>> cases = {
        {{"votts", Sz("1")}, {"dlls", Sz("1")}},
        {{"watss", Dword(1)},
         {"ntffs", Typed(REG_BINARY, std::string("\1\0\0\0\0", 5))},
         {"animates", Dword(0)},
         {"resst", Sz("1")},
         {"pzadach", Sz("1")},
         {"proggs", Typed(REG_QWORD, std::string("\1\0\0\0\0\0\0\0", 8))}},
        // A REG_DWORD of other than four bytes is no whole number: pages' one byte 01 is not 1.
        {{"pages", Typed(REG_DWORD, std::string("\1", 1))},
         {"dlls", Typed(REG_DWORD, "")},
         {"votts", Typed(REG_DWORD, std::string("\0\1\0", 3))},
         {"resst", Typed(REG_DWORD, std::string("\1\0", 2))}},
    };
    for (const auto& bad : cases) {
        StoreCaptions(true);
        std::map<std::string, bool> failing;
        for (const Bad& b : bad) {
            const TweakRow& t = Tweak(b.button);
            WriteValue(t.root, t.path, t.value, b.value);
            failing[b.button] = true;
        }

        Karvel k;
        HWND previous = nullptr;
        for (const TweakRow& t : Tweaks()) {  // probe order
            if (!failing.count(t.button)) continue;
            INFO("button: " << std::string(t.button));
            HWND box = k.WaitBox(previous);
            REQUIRE(box);
            HWND main = k.MainWindow();
            CHECK_MESSAGE(!(main && IsWindowVisible(main)), "the main window shows already");
            CheckProgramBox(box, t.error, Icon::None);
            PressOk(box);
            previous = box;
        }
        HWND main = k.Shown();
        CHECK_MESSAGE(!k.VisibleBox(), "one message too many");
        // A failed probe leaves the design-time caption; the others show their values.
        for (const TweakRow& t : Tweaks()) {
            INFO("button: " << std::string(t.button));
            CHECK(k.Caption(t.button) == std::wstring(failing.count(t.button) ? t.primary : t.alternate));
        }
        PostMessageW(main, WM_CLOSE, 0, 0);
        CHECK(k.WaitExit());
    }
}

TEST_CASE("Enter and Esc close a probe's message as its OK button does")
{
    for (WORD key : {VK_RETURN, VK_ESCAPE}) {
        CAPTURE(key);
        StoreCaptions(false);
        const TweakRow& dlls = Tweak("dlls");
        WriteValue(dlls.root, dlls.path, dlls.value, Sz("0"));
        Karvel k;
        HWND box = k.WaitBox();
        REQUIRE(box);
        REQUIRE(MakeForeground(box));
        PressKey(key);
        CHECK(WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }));
        HWND main = k.Shown();
        PostMessageW(main, WM_CLOSE, 0, 0);
        CHECK(k.WaitExit());
    }
}

}  // TEST_SUITE

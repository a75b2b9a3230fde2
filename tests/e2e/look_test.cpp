// What the screen shows: the bitmap buttons' ink under a colour scheme whose button-text and
// window-text colours differ, and the icons at the left end of the two windows' title bars.
#include <doctest/doctest.h>

#include "driver.h"
#include "karvel_data.h"

using namespace e2e;

namespace {

// The title bar inside the frame.
RECT TitleBar(HWND wnd)
{
    RECT outer = ScreenRect(wnd);
    RECT client = ClientOnScreen(wnd);
    const int frame = client.left - outer.left;
    return {client.left, outer.top + frame, client.right, client.top};
}

// The title bar's left end, where a window's small icon is drawn: the icon and its margin.
RECT TitleStart(HWND wnd)
{
    RECT r = TitleBar(wnd);
    r.right = r.left + GetSystemMetrics(SM_CXSMICON) + 4;
    return r;
}

// The program's icon is a spanner and a screwdriver on a black ground; the caption's text is
// drawn in strokes one or two pixels wide. Counts the spots of a part of the screen where three
// by three pixels are all near black: the icon's ground has many, text none.
int DarkPatches(const RECT& part)
{
    const Screenshot shot(part);
    auto dark = [&](int x, int y) {
        COLORREF c = shot.At(x, y);
        return GetRValue(c) < 40 && GetGValue(c) < 40 && GetBValue(c) < 40;
    };
    int patches = 0;
    for (int y = part.top; y + 3 <= part.bottom; ++y)
        for (int x = part.left; x + 3 <= part.right; ++x) {
            bool all = true;
            for (int dy = 0; dy < 3 && all; ++dy)
                for (int dx = 0; dx < 3 && all; ++dx) all = dark(x + dx, y + dy);
            patches += all ? 1 : 0;
        }
    return patches;
}

}  // namespace

TEST_SUITE("look") {

TEST_CASE("the bitmap buttons draw their captions in the window-text colour, not the button-text one")
{
    const COLORREF windowText = RGB(0, 96, 160), buttonText = RGB(160, 0, 96);
    ValueForNow ink(HKEY_CURRENT_USER, "Control Panel\\Colors", "WindowText", Sz("0 96 160"));
    ValueForNow buttonInk(HKEY_CURRENT_USER, "Control Panel\\Colors", "ButtonText",
                          Sz("160 0 96"));
    StoreCaptions(false);
    Karvel k;
    HWND main = k.Shown();
    REQUIRE(MakeForeground(main));

    // The platform's own push buttons, the tweak buttons, write in the button-text colour: the
    // scheme is the program's. The screen is read until every button shows its caption.
    struct Ink {
        const char* button;
        COLORREF colour;
    };
    const Ink inks[] = {{"pages", buttonText}, {"abst", windowText}, {"exit", windowText}};
    const RECT all = ScreenRect(main);
    auto inked = [&](const Screenshot& shot) {
        for (const Ink& ink : inks)
            if (shot.Count(ScreenRect(k.Control(ink.button)), ink.colour) <= 20) return false;
        return true;
    };
    Screenshot shot(all);
    WaitFor([&] { return inked(shot = Screenshot(all)); });
    for (const Ink& ink : inks) {
        INFO("button: " << std::string(ink.button));
        const RECT r = ScreenRect(k.Control(ink.button));
        CHECK(shot.Count(r, ink.colour) > 20);
        CHECK(shot.Count(r, ink.colour == windowText ? buttonText : windowText) == 0);
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
    CHECK(k.WaitExit());
}

TEST_CASE("the About dialog's title bar shows no icon; the main window's shows the program's")
{
    StoreCaptions(false);
    Karvel k;
    HWND main = k.Shown();
    REQUIRE(MakeForeground(main));
    const RECT mainStart = TitleStart(main);
    int mainIcon = 0;
    WaitFor([&] { return (mainIcon = DarkPatches(mainStart)) > 20; });
    CHECK(mainIcon > 20);

    ClickAt(CentreOf(k.Control("abst")));
    HWND about = k.WaitAbout();
    REQUIRE(about);
    REQUIRE(WaitKeyboardOn(about, ChildByText(about, L"OK")));
    const RECT aboutStart = TitleStart(about);
    // The caption's text is drawn last: once it shows, the title bar is complete.
    const RECT title = TitleBar(about);
    const COLORREF captionText = GetSysColor(COLOR_CAPTIONTEXT);
    CHECK(WaitFor([&] { return Screenshot(title).Count(title, captionText) > 20; }));
    CHECK(DarkPatches(aboutStart) == 0);


    PostMessageW(main, WM_CLOSE, 0, 0);
    CHECK(k.WaitExit());
    CHECK(k.ExitCode() == 0);
}

}  // TEST_SUITE

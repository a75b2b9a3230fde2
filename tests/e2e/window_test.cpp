// The main window as a person first meets it: caption, frame, size, place, controls, taskbar.
#include <doctest/doctest.h>

#include "driver.h"
#include "karvel_data.h"

using namespace e2e;

TEST_SUITE("window") {

TEST_CASE("the main window: caption, fixed frame, client size and place")
{
    StoreCaptions(false);  // every button shows its design-time caption
    Karvel k;
    HWND main = k.Shown();

    // Found by its caption; the program's one window of its class.
    std::vector<HWND> ofClass;
    for (HWND w : k.TopWindows())
        if (ClassOf(w) == L"Tkarvel") ofClass.push_back(w);
    CHECK(ofClass == std::vector<HWND>{main});
    LONG style = GetWindowLongW(main, GWL_STYLE);
    CHECK((style & WS_CAPTION) == WS_CAPTION);
    CHECK((style & WS_SYSMENU) != 0);
    CHECK((style & WS_MINIMIZEBOX) != 0);
    CHECK((style & WS_MAXIMIZEBOX) == 0);
    CHECK((style & WS_THICKFRAME) == 0);

    SIZE client = ClientSize(main);
    CHECK(client.cx == 488);
    CHECK(client.cy == 425);
    RECT outer = ScreenRect(main);
    CHECK(outer.left == 280);
    CHECK(outer.top == 175);
    // The client area lies inside the frame, below the title bar.
    RECT inner = ClientOnScreen(main);
    CHECK(inner.left > outer.left);
    CHECK(inner.top > outer.top + 10);
    CHECK(inner.right < outer.right);
    CHECK(inner.bottom < outer.bottom);
}

TEST_CASE("the three group boxes and twenty buttons: captions, parents, places, all visible")
{
    StoreCaptions(false);  // every button shows its design-time caption
    Karvel k;
    HWND main = k.Shown();

    for (const ControlRow& row : Controls()) {
        INFO("name: " << std::string(row.name));
        HWND c = Descendant(main, ControlId(row.name));
        REQUIRE(c);
        HWND parent = row.parent ? Descendant(main, ControlId(row.parent)) : main;
        CHECK(GetParent(c) == parent);
        CHECK(Text(c) == std::wstring(row.caption));
        CHECK(ClassOf(c) == L"Button");
        CHECK(IsWindowVisible(c));
        RECT r = RectInParent(c);
        CHECK(r.left == row.left);
        CHECK(r.top == row.top);
        CHECK(r.right - r.left == row.width);
        CHECK(r.bottom - r.top == row.height);
        LONG type = GetWindowLongW(c, GWL_STYLE) & BS_TYPEMASK;
        const std::string name = row.name;
        if (!row.parent && row.height > 25)
            CHECK(type == BS_GROUPBOX);
        else if (name == "abst" || name == "exit")
            CHECK(type == BS_OWNERDRAW);  // a bitmap button draws its glyph and caption itself
        else  // a push button, never a default button
            CHECK(type == BS_PUSHBUTTON);
    }
    // Nothing else is on the form: three boxes and two buttons on it, six buttons in each box.
    int onForm = 0;
    for (const ControlRow& row : Controls()) onForm += row.parent ? 0 : 1;
    CHECK(Children(main).size() == std::size_t(onForm));
    for (const char* box : {"Gsyst", "exps", "statss"})
        CHECK(Children(Descendant(main, ControlId(box))).size() == 6);
}

TEST_CASE("every control of the main window writes its caption in the form's font")
{
    StoreCaptions(false);  // every button shows its design-time caption
    Karvel k;
    HWND main = k.Shown();
    REQUIRE(MakeForeground(main));
    // The running program's controls answer no font that another process could read, so the
    // test reads what they draw: each caption, to the pixel, as "MS Sans Serif" of 11 pixels
    // (8 points at 96 dpi) writes it.
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    REQUIRE(font);
    auto shows = [&](const ControlRow& row) {
        HWND c = k.Control(row.name);
        return ShowsText(Screenshot(ScreenRect(c)), ScreenRect(c), TextInk(Text(c), font));
    };
    WaitFor([&] { return shows(Controls().back()); });  // painted: the last one too
    for (const ControlRow& row : Controls()) {
        INFO("name: " << std::string(row.name));
        CHECK(shows(row));
    }
    DeleteObject(font);
    PostMessageW(main, WM_CLOSE, 0, 0);
    CHECK(k.WaitExit());
}

TEST_CASE("the About dialog is there from the start, hidden, and the About button shows it")
{
    StoreCaptions(false);
    Karvel k;
    HWND main = k.Shown();

    // Before any click: one top-level window of the About dialog's class, hidden.
    HWND about = nullptr;
    for (HWND w : k.TopWindows()) {
        if (ClassOf(w) != L"Tabouts") continue;
        CHECK_MESSAGE(!about, "two About dialogs");
        about = w;
    }
    REQUIRE_MESSAGE(about, "no About dialog before the About button is clicked");
    CHECK(Text(about) == std::wstring(kAboutCaption));
    CHECK_FALSE(IsWindowVisible(about));

    // The button shows that same window, not a new one.
    k.Click("abst");
    CHECK(k.WaitAbout() == about);
    PressOk(about);
    CHECK(IsWindow(about));
    PostMessageW(main, WM_CLOSE, 0, 0);
    CHECK(k.WaitExit());
}

TEST_CASE("one taskbar entry, titled Karvel")
{
    StoreCaptions(false);  // every button shows its design-time caption
    Karvel k;
    k.Shown();

    // The taskbar shows a visible top-level window that is unowned and not a tool window, or
    // one marked as an application window.
    std::vector<HWND> entries;
    for (HWND w : k.TopWindows()) {
        if (!IsWindowVisible(w)) continue;
        LONG ex = GetWindowLongW(w, GWL_EXSTYLE);
        bool unowned = !GetWindow(w, GW_OWNER);
        if ((unowned && !(ex & WS_EX_TOOLWINDOW)) || (ex & WS_EX_APPWINDOW)) entries.push_back(w);
    }
    REQUIRE(entries.size() == 1);
    CHECK(Text(entries[0]) == std::wstring(kTitle));
}

}  // TEST_SUITE

// Every way of closing ends the program at once with exit code 0 and writes nothing.
#include <doctest/doctest.h>

#include <set>

#include "driver.h"
#include "karvel_data.h"

using namespace e2e;

namespace {

using Snapshot = std::vector<std::vector<std::pair<std::string, Value>>>;

// Every value of every key that a tweak lives in.
Snapshot TakeSnapshot()
{
    std::set<std::pair<HKEY, std::string>> keys;
    for (const TweakRow& t : Tweaks()) keys.insert({t.root, t.path});
    Snapshot s;
    for (const auto& [root, path] : keys) s.push_back(KeyValues(root, path));
    return s;
}

// The point of the title bar's close box, found by asking the window what lies where.
bool CloseBoxPoint(HWND wnd, POINT& out)
{
    RECT r = ScreenRect(wnd);
    RECT client = ClientOnScreen(wnd);
    for (int y = r.top + 1; y < client.top; ++y)
        for (int x = r.right - 1; x > r.right - 80; --x) {
            DWORD_PTR hit = 0;
            SendMessageTimeoutW(wnd, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, kWait, &hit);
            if (hit == HTCLOSE) {
                out = {x - 3, y + 3};  // a little inside the box's corner
                DWORD_PTR again = 0;
                SendMessageTimeoutW(wnd, WM_NCHITTEST, 0, MAKELPARAM(out.x, out.y),
                                    SMTO_ABORTIFHUNG, kWait, &again);
                if (again == HTCLOSE) return true;
            }
        }
    return false;
}

}  // namespace

TEST_SUITE("close") {

TEST_CASE("Exit button, close box, system menu, Alt+F4 and WM_CLOSE end the program cleanly")
{
    enum How { ExitButton, CloseBox, SysClose, AltF4, CloseMessage };
    for (How how : {ExitButton, CloseBox, SysClose, AltF4, CloseMessage}) {
        CAPTURE(how);
        // A mixed state: alternate captions for every other tweak, one value missing.
        bool alternate = false;
        for (const TweakRow& t : Tweaks()) {
            WriteValue(t.root, t.path, t.value, StoredFor(t, (alternate = !alternate) ? t.alternate : t.primary));
        }
        const TweakRow& loggoff = Tweak("loggoff");
        WriteValue(loggoff.root, loggoff.path, loggoff.value, Missing());

        Karvel k;
        HWND main = k.Shown();
        Snapshot before = TakeSnapshot();
        switch (how) {
        case ExitButton:
            k.Click("exit");
            break;
        case CloseBox: {
            POINT pt{};
            REQUIRE(CloseBoxPoint(main, pt));
            REQUIRE(MakeForeground(main));
            ClickAt(pt);
            break;
        }
        case SysClose:
            PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case AltF4:
            REQUIRE(MakeForeground(main));
            // The keys go to the focused window: wait until the window has taken the focus.
            REQUIRE(WaitFor([&] { HWND f = FocusOf(main); return f == main || IsChild(main, f); }));
            // Wine on a virtual X display sometimes resynchronises its modifier state with
            // the X server's just after a window maps, dropping an injected Alt; a person
            // would press the keys again, and so does the test, a few times at most.
            for (int attempt = 0; attempt < 3 && k.Running(); ++attempt) {
                PressKey(VK_F4, {VK_MENU});
                if (!k.WaitExit(5000)) MESSAGE("Alt+F4 pressed again");
            }
            break;
        case CloseMessage:
            PostMessageW(main, WM_CLOSE, 0, 0);
            break;
        }
        REQUIRE_MESSAGE(k.WaitExit(), "the program is still running");
        CHECK(k.ExitCode() == 0);
        CHECK(TakeSnapshot() == before);
    }
}

TEST_CASE("a close request to the main window while the About dialog is open ends the program")
{
    StoreCaptions(false);
    Karvel k;
    HWND main = k.Shown();
    Snapshot before = TakeSnapshot();
    REQUIRE(MakeForeground(main));
    ClickAt(CentreOf(k.Control("abst")));
    HWND about = k.WaitAbout();
    REQUIRE(about);
    CHECK_FALSE(IsWindowEnabled(main));
    // What another program, or the session ending, sends to the main window.
    PostMessageW(main, WM_CLOSE, 0, 0);
    REQUIRE_MESSAGE(k.WaitExit(), "the program is still running");
    CHECK(k.ExitCode() == 0);
    CHECK(TakeSnapshot() == before);
}

}  // TEST_SUITE

// What another program can send or write to Karvel's windows steers none of its code: a window's
// user data, a WM_NCCREATE that names an object and a title, a WM_NCDESTROY. Karvel runs on,
// and every title, caption, click and key does what it did before.
#include <doctest/doctest.h>

#include <vector>
#include <string>

#include "driver.h"
#include "karvel_data.h"

using namespace e2e;

namespace {

// An address inside karvel.exe, which always loads at its preferred base: what a program that
// wanted to pick Karvel's next call would choose.
const LONG_PTR kChosen = 0x00401000;
const wchar_t kOtherTitle[] = L"Other program";

enum class Tamper { UserData, CreateMessage, DestroyMessage };
const char* Name(Tamper act)
{
    switch (act) {
    case Tamper::UserData: return "user data set";
    case Tamper::CreateMessage: return "WM_NCCREATE sent";
    case Tamper::DestroyMessage: return "WM_NCDESTROY sent";
    }
    return "?";
}

// The hidden window that carries Karvel's taskbar entry.
HWND ApplicationWindow(const Karvel& k)
{
    for (HWND w : k.TopWindows())
        if (ClassOf(w) == L"TApplication") return w;
    return nullptr;
}

void Send(HWND wnd, UINT msg, LPARAM lParam)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(wnd, msg, 0, lParam, SMTO_ABORTIFHUNG, kWait, &result);
}

void DoTo(HWND wnd, Tamper act)
{
    switch (act) {
    case Tamper::UserData:
        SetLastError(0);
        SetWindowLongPtrW(wnd, GWLP_USERDATA, kChosen);
        REQUIRE_MESSAGE(GetLastError() == 0, "another program could not set the user data");
        break;
    case Tamper::CreateMessage: {
        CREATESTRUCTW create{};
        create.lpCreateParams = reinterpret_cast<LPVOID>(kChosen);
        create.lpszName = kOtherTitle;
        create.lpszClass = L"Tkarvel";
        Send(wnd, WM_NCCREATE, reinterpret_cast<LPARAM>(&create));
        Send(wnd, WM_CREATE, reinterpret_cast<LPARAM>(&create));
        break;
    }
    case Tamper::DestroyMessage:
        Send(wnd, WM_DESTROY, 0);
        Send(wnd, WM_NCDESTROY, 0);
        break;
    }
}

// Every title and caption of the running program: which window, and its text.
struct Shown {
    std::string name;
    HWND wnd;
    std::wstring text;
};
std::vector<Shown> Texts(const Karvel& k, HWND main)
{
    std::vector<Shown> texts{{"main window", main, Text(main)}};
    if (HWND app = ApplicationWindow(k)) texts.push_back({"taskbar entry", app, Text(app)});
    for (const ControlRow& c : Controls())
        texts.push_back({c.name, k.Control(c.name), Text(k.Control(c.name))});
    return texts;
}

// Does `act` to every window of Karvel's class layer, then checks that Karvel is as it was.
void RunTamper(Tamper act)
{
    INFO("to every window of the class layer: " << std::string(Name(act)));
    const char* const kGroups[] = {"Gsyst", "exps", "statss"};
    RemoveAllTweakValues();
    Karvel k;
    HWND main = k.Shown();
    HWND app = ApplicationWindow(k);
    REQUIRE(app);
    const std::vector<Shown> before = Texts(k, main);

    DoTo(main, act);
    DoTo(app, act);
    for (const char* group : kGroups) DoTo(k.Control(group), act);

    REQUIRE_MESSAGE(k.Running(), "Karvel ended");
    for (const Shown& was : before) {
        INFO("the text of " << was.name);
        CHECK(Text(was.wnd) == was.text);
    }

    // A click inside a group still writes its value (the group passes it to the form).
    const TweakRow& uus = Tweak("uus");
    const std::wstring caption = k.Caption("uus");
    REQUIRE(k.ClickAndWait("uus"));
    CHECK(ReadValue(uus.root, uus.path, uus.value) == AfterClick(uus, caption.c_str(), Missing()));
    CHECK_MESSAGE(!k.VisibleBox(), "the click showed a box");

    // The keys still go through the form: Esc does nothing, Tab moves on.
    REQUIRE(MakeForeground(main));
    REQUIRE(WaitKeyboardOn(main, k.Control("uus")));
    PressKey(VK_ESCAPE);
    PressKey(VK_TAB);
    CHECK(WaitFor([&] { return FocusOf(main) == k.Control("podzkaz"); }));
    CHECK(IsWindowVisible(main));
    CHECK_MESSAGE(!k.VisibleBox(), "Esc opened a window");

    // And the Exit button ends it as ever.
    k.Click("exit");
    REQUIRE(k.WaitExit());
    CHECK(k.ExitCode() == 0);
}

}  // namespace

TEST_SUITE("foreign") {

TEST_CASE("user data that another program sets changes nothing")
{
    RunTamper(Tamper::UserData);
}

TEST_CASE("a WM_NCCREATE from another program, with an object and a title, changes nothing")
{
    RunTamper(Tamper::CreateMessage);
}

TEST_CASE("a WM_NCDESTROY from another program changes nothing")
{
    RunTamper(Tamper::DestroyMessage);
}

TEST_CASE("a click on About that comes while a probe's message shows does nothing")
{
    StoreCaptions(false);
    const TweakRow& pages = Tweak("pages");
    WriteValue(pages.root, pages.path, pages.value, Sz("1"));  // a message at start

    Karvel k;
    HWND box = k.WaitBox();
    REQUIRE(box);
    HWND main = k.MainWindow();
    REQUIRE(main);
    REQUIRE_FALSE(IsWindowVisible(main));
    HWND about = k.Control("abst");
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(about), BN_CLICKED),
                 reinterpret_cast<LPARAM>(about));
    PressOk(box);  // posted after the click: the click has been handled when the box goes

    REQUIRE(k.Shown() == main);
    CHECK_FALSE(k.About());
    CHECK_MESSAGE(!k.VisibleBox(), "the early click showed a box");

    // Now the dialog exists, and a click opens it as ever.
    k.Click("abst");
    HWND dialog = k.WaitAbout();
    REQUIRE(dialog);
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    CHECK(WaitFor([&] { return !k.About(); }));
    k.Click("exit");
    REQUIRE(k.WaitExit());
    CHECK(k.ExitCode() == 0);
    WriteValue(pages.root, pages.path, pages.value, Missing());
}

}  // TEST_SUITE

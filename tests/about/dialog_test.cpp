// The About dialog as a person meets it: karvel.exe runs under Wine on the test display, the
// About button opens the dialog, and the test reads its windows, its pixels on the screen, and
// what the shell was asked to open.
#include <doctest/doctest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "driver.h"
#include "karvel_data.h"
#include "vcl/Jpeg.h"

using e2e::CentreOf;
using e2e::ChildByText;
using e2e::Children;
using e2e::ClassOf;
using e2e::ClientOnScreen;
using e2e::kAboutCaption;
using e2e::kMainCaption;
using e2e::PressKey;
using e2e::RectInParent;
using e2e::ScreenRect;
using e2e::Screenshot;
using e2e::SingleClickAt;
using e2e::Text;
using e2e::Utf8;
using e2e::WaitFor;

namespace {

const char* const kSiteUrl = "http://www.example.com/karvel/";
const wchar_t* const kSiteHost = L"www.example.com";
const wchar_t* const kDescription =
    L"Программа-карвел для настройки параметров ОС,влияющих  на производительность системы,"
    L"внешний вид,безопасность";

// Owns a handle that CloseHandle releases.
class Handle {
public:
    explicit Handle(HANDLE h = nullptr) : h_(h) {}
    ~Handle()
    {
        if (h_)
            CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }
    void reset(HANDLE h)
    {
        if (h_)
            CloseHandle(h_);
        h_ = h;
    }

private:
    HANDLE h_;
};

// The program under test; ended at the end of the test if it still runs.
class Karvel {
public:
    Karvel()
    {
        std::wstring command = L"\"" + e2e::DosPath("KARVEL_EXE") + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        REQUIRE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &si, &pi));
        process_.reset(pi.hProcess);
        thread_.reset(pi.hThread);
        pid_ = pi.dwProcessId;
    }
    ~Karvel()
    {
        if (WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
            if (HWND main = Main())
                PostMessageW(main, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(process_.get(), e2e::kWait) == WAIT_TIMEOUT)
                TerminateProcess(process_.get(), 1);
        }
    }
    Karvel(const Karvel&) = delete;
    Karvel& operator=(const Karvel&) = delete;

    std::vector<HWND> TopWindows() const { return e2e::TopWindowsOf(pid_); }
    std::vector<HWND> VisibleTopWindows() const
    {
        std::vector<HWND> visible;
        for (HWND w : TopWindows())
            if (IsWindowVisible(w))
                visible.push_back(w);
        std::sort(visible.begin(), visible.end());  // a set: the Z order changes with activation
        return visible;
    }
    HWND TopByCaption(const wchar_t* caption, bool visible) const
    {
        for (HWND w : TopWindows())
            if (Text(w) == caption && (!visible || IsWindowVisible(w)))
                return w;
        return nullptr;
    }
    HWND Main() const { return TopByCaption(kMainCaption, false); }
    HWND WaitMain() const
    {
        HWND main = nullptr;
        WaitFor([&] { return (main = TopByCaption(kMainCaption, true)) != nullptr; });
        return main;
    }
    // Presses the main window's About button and waits for the dialog.
    HWND OpenAbout() const
    {
        HWND main = WaitMain();
        REQUIRE(main != nullptr);
        HWND abst = ChildByText(main, kAboutCaption);
        REQUIRE(abst != nullptr);
        // Posted: the button's click runs the modal dialog, which a sent message would wait out.
        PostMessageW(abst, BM_CLICK, 0, 0);
        HWND about = nullptr;
        WaitFor([&] { return (about = TopByCaption(kAboutCaption, true)) != nullptr; });
        REQUIRE(about != nullptr);
        WaitFor([&] { return GetForegroundWindow() == about; });
        return about;
    }

private:
    Handle process_;
    Handle thread_;
    DWORD pid_ = 0;
};

// The http handler of the prefix points at the address recorder (or at nothing) while it lives.
class HttpHandler {
public:
    HttpHandler()
    {
        REQUIRE(RegCreateKeyExW(HKEY_CLASSES_ROOT, L"http\\shell\\open\\command", 0, nullptr, 0,
                                KEY_ALL_ACCESS, nullptr, &key_, nullptr) == ERROR_SUCCESS);
        wchar_t old[1024] = {};
        DWORD size = sizeof old - sizeof(wchar_t);
        DWORD type = 0;
        had_ = RegQueryValueExW(key_, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(old),
                                &size) == ERROR_SUCCESS;
        old_ = old;
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        log_ = std::wstring(temp) + L"karvel-about-urls.txt";
        DeleteFileW(log_.c_str());
    }
    ~HttpHandler()
    {
        if (had_)
            Set(old_);
        else
            RegDeleteValueW(key_, nullptr);
        RegCloseKey(key_);
        DeleteFileW(log_.c_str());
    }
    HttpHandler(const HttpHandler&) = delete;
    HttpHandler& operator=(const HttpHandler&) = delete;

    void Record() { Set(L"\"" + e2e::DosPath("URL_RECORDER_EXE") + L"\" \"" + log_ + L"\" \"%1\""); }
    void Broken() { Set(L"\"C:\\no such folder\\no-browser.exe\" \"%1\""); }

    // The addresses the shell has handed to the recorder so far.
    std::vector<std::string> Received() const
    {
        std::vector<std::string> lines;
        std::ifstream in(Utf8(log_));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    void Set(const std::wstring& command)
    {
        REQUIRE(RegSetValueExW(key_, nullptr, 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(command.c_str()),
                               static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))) ==
                ERROR_SUCCESS);
    }
    HKEY key_ = nullptr;
    bool had_ = false;
    std::wstring old_;
    std::wstring log_;
};

// The size of a text in the form's font, "MS Sans Serif" of 11 pixels, as a label sizes itself:
// its width and the height of a line.
SIZE TextSize(const std::wstring& text)
{
    HDC screen = GetDC(nullptr);
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    HGDIOBJ old = SelectObject(screen, font);
    SIZE size{};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    size.cy = metrics.tmHeight;
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return size;
}

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 2 && std::abs(GetGValue(a) - GetGValue(b)) <= 2 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 2;
}

struct Placed {
    const wchar_t* text;
    const wchar_t* cls;
    int left, top, width, height;
    bool autosize;  // a label: its width is its text's
};

const Placed kControls[] = {
    {kDescription, L"Static", 8, 0, 161, 105, false},
    {L"СОВМЕСТИМОСТЬ ", L"Static", 8, 104, 101, 13, true},
    {L"Windows 2000, XP (32 разрядные)", L"Static", 0, 128, 171, 13, true},
    {L"На других ОС работу не гарантирую!", L"Static", 0, 144, 185, 13, true},
    {L"Сайт", L"Static", 8, 160, 24, 13, true},
    {kSiteHost, L"Static", 48, 160, 127, 13, true},
    {L"OK", L"Button", 200, 144, 161, 25, false},
};

}  // namespace

TEST_CASE("the About button opens the dialog, centred over the main window, with its controls")
{
    Karvel karvel;
    HWND about = karvel.OpenAbout();
    HWND main = karvel.Main();

    RECT client;
    GetClientRect(about, &client);
    CHECK(client.right == 382);
    CHECK(client.bottom == 180);

    // A dialog frame: fixed size, a close box only.
    const LONG style = GetWindowLongW(about, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(about, GWL_EXSTYLE);
    CHECK((style & WS_SYSMENU) != 0);
    CHECK((style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) == 0);
    CHECK((exStyle & WS_EX_DLGMODALFRAME) != 0);

    // Centred over the main window, outer rectangles, to the pixel of an integer halving.
    RECT m, a;
    GetWindowRect(main, &m);
    GetWindowRect(about, &a);
    CHECK(a.left == m.left + ((m.right - m.left) - (a.right - a.left)) / 2);
    CHECK(a.top == m.top + ((m.bottom - m.top) - (a.bottom - a.top)) / 2);

    // Modal: the main window takes no input while the dialog shows.
    CHECK_FALSE(IsWindowEnabled(main));

    for (const Placed& c : kControls) {
        CAPTURE(Utf8(c.text));
        HWND wnd = ChildByText(about, c.text);
        REQUIRE(wnd != nullptr);
        CHECK(ClassOf(wnd) == c.cls);
        CHECK(IsWindowVisible(wnd));
        const RECT r = RectInParent(wnd);
        CHECK(r.left == c.left);
        CHECK(r.top == c.top);
        // A label's size is its text's in the platform's font: 13 pixels high on Windows.
        const SIZE size = c.autosize ? TextSize(c.text) : SIZE{c.width, c.height};
        CHECK(r.right - r.left == size.cx);
        CHECK(r.bottom - r.top == size.cy);
    }
    // The picture's control: 209 x 137 from (176, 0), past the client's right edge by 3 pixels.
    HWND image = nullptr;
    for (HWND c : Children(about))
        if ((GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK) == SS_OWNERDRAW)
            image = c;
    REQUIRE(image != nullptr);
    const RECT ir = RectInParent(image);
    CHECK(ir.left == 176);
    CHECK(ir.top == 0);
    CHECK(ir.right - ir.left == 209);
    CHECK(ir.bottom - ir.top == 137);

    // The description wraps at word boundaries in its fixed box.
    HWND description = ChildByText(about, kDescription);
    CHECK((GetWindowLongW(description, GWL_STYLE) & SS_TYPEMASK) == SS_LEFT);
    // The link (and only the link) reports clicks.
    CHECK((GetWindowLongW(ChildByText(about, kSiteHost), GWL_STYLE) & SS_NOTIFY) != 0);
    CHECK((GetWindowLongW(ChildByText(about, L"Сайт"), GWL_STYLE) & SS_NOTIFY) == 0);

    // OK has the focus and is no default button; nothing else takes the focus.
    HWND ok = ChildByText(about, L"OK");
    CHECK((GetWindowLongW(ok, GWL_STYLE) & 0x0F) == BS_PUSHBUTTON);
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    REQUIRE(GetGUIThreadInfo(GetWindowThreadProcessId(about, nullptr), &gui));
    CHECK(gui.hwndFocus == ok);
}

TEST_CASE("the picture shows at its natural size from the image's top-left, clipped")
{
    TJPEGImage picture;
    REQUIRE(picture.LoadFromResource(GetModuleHandleW(nullptr), L"ABOUT_JPEG"));
    REQUIRE(picture.Width() == 209);

    Karvel karvel;
    HWND about = karvel.OpenAbout();
    const RECT client = ClientOnScreen(about);
    const int x0 = client.left + 176, y0 = client.top;

    // How many pixels of a control show in a colour.
    auto inks = [&](const Screenshot& shot, const wchar_t* text, COLORREF ink) {
        return shot.Count(ScreenRect(ChildByText(about, text)), ink);
    };
    // Painted some time after it shows: the picture's corner, the last label and the link.
    std::unique_ptr<Screenshot> taken;
    WaitFor([&] {
        taken = std::make_unique<Screenshot>(client);
        return Near(taken->At(x0, y0), picture.Pixel(0, 0)) &&
               inks(*taken, L"Windows 2000, XP (32 разрядные)", RGB(255, 0, 0)) > 0 &&
               inks(*taken, kSiteHost, RGB(0, 0, 255)) > 0;
    });
    const Screenshot& shot = *taken;

    // The visible 206 x 137 pixels: a grid of samples, the corners and edges included.
    int mismatches = 0;
    for (int y : {0, 1, 30, 68, 100, 135, 136})
        for (int x : {0, 1, 40, 100, 150, 204, 205}) {
            CAPTURE(x);
            CAPTURE(y);
            const bool same = Near(shot.At(x0 + x, y0 + y), picture.Pixel(x, y));
            CHECK(same);
            mismatches += !same;
        }
    REQUIRE(mismatches == 0);

    // The red labels are drawn in red, the link in blue.
    CHECK(inks(shot, L"СОВМЕСТИМОСТЬ ", RGB(255, 0, 0)) > 20);
    CHECK(inks(shot, L"Windows 2000, XP (32 разрядные)", RGB(255, 0, 0)) > 20);
    CHECK(inks(shot, kSiteHost, RGB(0, 0, 255)) > 20);
    CHECK(inks(shot, L"Сайт", RGB(0, 0, 255)) == 0);

    // Below the image's 137 rows the form shows its own face, not the picture's row 137 onward.
    const COLORREF btnFace = GetSysColor(COLOR_BTNFACE);
    for (int x : {176, 185, 195})
        for (int y : {137, 140, 143}) {
            CAPTURE(x);
            CAPTURE(y);
            CHECK(Near(shot.At(client.left + x, client.top + y), btnFace));
        }
}

TEST_CASE("a click on the link opens the site through the shell; the dialog stays, silent")
{
    HttpHandler shell;
    Karvel karvel;
    HWND about = karvel.OpenAbout();
    HWND link = ChildByText(about, kSiteHost);
    REQUIRE(link != nullptr);
    const std::vector<HWND> before = karvel.VisibleTopWindows();

    SUBCASE("the shell runs the http handler with the address")
    {
        shell.Record();
        SingleClickAt(CentreOf(link));
        REQUIRE(WaitFor([&] { return !shell.Received().empty(); }));
        CHECK(shell.Received() == std::vector<std::string>{kSiteUrl});
        CHECK(IsWindowVisible(about));
        CHECK(karvel.VisibleTopWindows() == before);

        // "Сайт" beside it is no link: a click there, then one on the link, opens it once more.
        SingleClickAt(CentreOf(ChildByText(about, L"Сайт")));
        SingleClickAt(CentreOf(link));
        REQUIRE(WaitFor([&] { return shell.Received().size() >= 2; }));
        CHECK(shell.Received() == std::vector<std::string>{kSiteUrl, kSiteUrl});
        CHECK(karvel.VisibleTopWindows() == before);
    }
    SUBCASE("a shell that cannot open it changes nothing and shows nothing")
    {
        shell.Broken();
        SingleClickAt(CentreOf(link));
        // Input is taken in order: Enter reaches the dialog after the click has been handled, and
        // closes it only if no message took the keyboard in between.
        PressKey(VK_RETURN);
        REQUIRE(WaitFor([&] { return !IsWindowVisible(about); }));
        std::vector<HWND> after = karvel.VisibleTopWindows();
        after.push_back(about);
        std::sort(after.begin(), after.end());
        CHECK(after == before);  // no message of any kind
    }
}

TEST_CASE("Esc leaves the dialog open, Enter closes it; each opening shows the same dialog")
{
    HttpHandler shell;
    shell.Record();
    Karvel karvel;
    HWND first = nullptr;
    RECT firstRect{};
    for (int opening = 1; opening <= 3; ++opening) {
        CAPTURE(opening);
        HWND about = karvel.OpenAbout();
        RECT r;
        GetWindowRect(about, &r);
        if (opening == 1) {
            first = about;
            firstRect = r;
        }
        CHECK(about == first);  // the one instance, created at start
        CHECK(EqualRect(&r, &firstRect));
        CHECK(Text(ChildByText(about, kSiteHost)) == kSiteHost);

        // Esc, then a click on the link: when the shell has the address, the Esc was taken.
        PressKey(VK_ESCAPE);
        SingleClickAt(CentreOf(ChildByText(about, kSiteHost)));
        REQUIRE(WaitFor([&] { return shell.Received().size() == static_cast<size_t>(opening); }));
        CHECK(IsWindowVisible(about));

        PressKey(VK_RETURN);
        REQUIRE(WaitFor([&] { return !IsWindowVisible(about); }));
        REQUIRE(WaitFor([&] { return IsWindowEnabled(karvel.Main()) != FALSE; }));
    }
}

TEST_CASE("the close box closes the dialog, and the main window takes input again")
{
    Karvel karvel;
    HWND about = karvel.OpenAbout();
    CHECK_FALSE(IsWindowEnabled(karvel.Main()));
    // What a click on the close box sends.
    PostMessageW(about, WM_SYSCOMMAND, SC_CLOSE, 0);
    REQUIRE(WaitFor([&] { return !IsWindowVisible(about); }));
    REQUIRE(WaitFor([&] { return IsWindowEnabled(karvel.Main()) != FALSE; }));
    CHECK(IsWindow(about));  // hidden, kept for the next opening
    CHECK(karvel.OpenAbout() == about);
}

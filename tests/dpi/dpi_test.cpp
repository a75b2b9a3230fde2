// Karvel on a screen of 120 dpi: its forms are laid out at 96 dpi, so every position, size and
// font height grows by MulDiv(value, 120, 96); the captions still fit their buttons, the main
// window opens at its stored place, and the About picture keeps its natural size.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "driver.h"
#include "karvel_data.h"
#include "vcl/Jpeg.h"

using namespace e2e;

namespace {

constexpr int kDpi = 120;
int Scaled(int value) { return MulDiv(value, kDpi, 96); }

// Wine takes the screen's logical resolution from this value (before the one under
// HKEY_CURRENT_CONFIG), once per process: set it before the program starts.
class LogPixels {
public:
    explicit LogPixels(DWORD dpi)
    {
        REQUIRE(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                &key_, nullptr) == ERROR_SUCCESS);
        DWORD size = sizeof old_;
        had_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr,
                                reinterpret_cast<BYTE*>(&old_), &size) == ERROR_SUCCESS;
        REQUIRE(RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<BYTE*>(&dpi),
                               sizeof dpi) == ERROR_SUCCESS);
    }
    ~LogPixels()
    {
        if (had_)
            RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<BYTE*>(&old_),
                           sizeof old_);
        else
            RegDeleteValueW(key_, L"LogPixels");
        RegCloseKey(key_);
    }
    LogPixels(const LogPixels&) = delete;
    LogPixels& operator=(const LogPixels&) = delete;

private:
    static constexpr const wchar_t* kKey = L"Control Panel\\Desktop";
    HKEY key_ = nullptr;
    DWORD old_ = 0;
    bool had_ = false;
};

// What the program's own process measures for a control: its caption's width in the control's
// font, and that font's height (negative: a character height).
struct Measured {
    int textWidth = -1;
    int fontHeight = 0;
};

// Puts measure_hook.dll (beside this driver) on the program's user-interface thread and asks
// it about controls; the answers come back to a message-only window of this thread.
class CaptionMeter {
public:
    explicit CaptionMeter(HWND programWindow)
    {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring dll(path);
        dll = dll.substr(0, dll.find_last_of(L'\\') + 1) + L"measure_hook.dll";
        module_ = LoadLibraryW(dll.c_str());
        REQUIRE_MESSAGE(module_, "measure_hook.dll not found beside the driver");
        auto proc = reinterpret_cast<HOOKPROC>(
            reinterpret_cast<void*>(GetProcAddress(module_, "MeasureHook")));
        const bool exported = proc != nullptr;
        REQUIRE(exported);
        hook_ = SetWindowsHookExW(WH_GETMESSAGE, proc, module_,
                                  GetWindowThreadProcessId(programWindow, nullptr));
        REQUIRE(hook_ != nullptr);

        WNDCLASSW wc{};
        wc.lpfnWndProc = &Receive;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"KarvelCaptionMeter";
        RegisterClassW(&wc);
        reply_ = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               wc.hInstance, nullptr);
        REQUIRE(reply_ != nullptr);
    }
    ~CaptionMeter()
    {
        DestroyWindow(reply_);
        UnhookWindowsHookEx(hook_);
        FreeLibrary(module_);
    }
    CaptionMeter(const CaptionMeter&) = delete;
    CaptionMeter& operator=(const CaptionMeter&) = delete;

    Measured Measure(HWND control)
    {
        static const UINT ask = RegisterWindowMessageW(L"KarvelMeasureCaption");
        last_ = Measured{};
        got_ = false;
        REQUIRE(PostMessageW(control, ask, reinterpret_cast<WPARAM>(reply_), 0));
        REQUIRE_MESSAGE(WaitFor([] { return got_; }), "no answer from the measuring hook");
        return last_;
    }

private:
    static LRESULT CALLBACK Receive(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        static const UINT answer = RegisterWindowMessageW(L"KarvelCaptionMeasured");
        if (msg == answer) {
            last_ = {static_cast<int>(wParam), static_cast<int>(lParam)};
            got_ = true;
            return 0;
        }
        return DefWindowProcW(wnd, msg, wParam, lParam);
    }

    static inline Measured last_;
    static inline bool got_ = false;
    HMODULE module_ = nullptr;
    HHOOK hook_ = nullptr;
    HWND reply_ = nullptr;
};

constexpr int kGlyph = 16;       // the bitmap buttons' glyphs keep their natural 16 x 16 pixels
constexpr int kGlyphGap = 4;     // between glyph and caption
constexpr int kButtonMargin = 4; // at least this much of the face is left at each side of a caption

bool Near(COLORREF a, COLORREF b)
{
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(GetRValue(a), GetRValue(b)) <= 24 && d(GetGValue(a), GetGValue(b)) <= 24
           && d(GetBValue(a), GetBValue(b)) <= 24;
}

COLORREF ScreenPixel(int x, int y)
{
    const HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return c;
}

// Every button's caption, measured in the button's own font, leaves some of the face free on
// both sides (a bitmap button's glyph and gap taken off first).
void CheckCaptionsFit(const Karvel& k, HWND main)
{
    CaptionMeter meter(main);
    for (const ControlRow& row : Controls()) {
        if (!row.parent && row.height > 25)
            continue;  // a group box
        const std::string name = row.name;
        HWND c = k.Control(row.name);
        REQUIRE(c);
        const RECT r = RectInParent(c);
        const std::wstring caption = Text(c);
        const Measured m = meter.Measure(c);
        INFO(name << ": \"" << Utf8(caption) << "\" is " << m.textWidth << " pixels wide in "
                  << r.right - r.left);
        const bool bitmapButton = name == "abst" || name == "exit";
        const int room = (r.right - r.left) - 2 * kButtonMargin
                         - (bitmapButton ? kGlyph + kGlyphGap : 0);
        CHECK(m.textWidth > 0);
        CHECK(m.textWidth <= room);
    }
}

}  // namespace

TEST_SUITE("dpi") {

TEST_CASE("at 120 dpi the main window and its controls grow by a quarter, captions still fit")
{
    LogPixels dpi(kDpi);
    StoreCaptions(false);  // every button shows its design-time caption
    Karvel k;
    HWND main = k.Shown();

    // 488 x 425 at 96 dpi; the stored place on the screen stays where it was put.
    const SIZE client = ClientSize(main);
    CHECK(client.cx == 610);
    CHECK(client.cy == 531);
    const RECT outer = ScreenRect(main);
    CHECK(outer.left == 280);
    CHECK(outer.top == 175);

    // A few places worked out by hand: 16 -> 20, 225 x 25 -> 281 x 31, 392 -> 490 ...
    const RECT pages = RectInParent(k.Control("pages"));
    CHECK(pages.left == 20);
    CHECK(pages.top == 20);
    CHECK(pages.right - pages.left == 281);
    CHECK(pages.bottom - pages.top == 31);
    const RECT statss = RectInParent(k.Control("statss"));
    CHECK(statss.left == 10);
    CHECK(statss.top == 330);
    CHECK(statss.right - statss.left == 591);
    CHECK(statss.bottom - statss.top == 151);
    const RECT exitButton = RectInParent(k.Control("exit"));
    CHECK(exitButton.left == 330);
    CHECK(exitButton.top == 490);
    CHECK(exitButton.right - exitButton.left == 241);

    CaptionMeter meter(main);
    for (const ControlRow& row : Controls()) {
        const std::string name = row.name;
        INFO("name: " << name);
        HWND c = k.Control(row.name);
        REQUIRE(c);
        // Position and size each scaled on their own, as the layout was designed.
        const RECT r = RectInParent(c);
        CHECK(r.left == Scaled(row.left));
        CHECK(r.top == Scaled(row.top));
        CHECK(r.right - r.left == Scaled(row.width));
        CHECK(r.bottom - r.top == Scaled(row.height));
        // Every control shows the form's font at 120 dpi: 11 pixels grow to 14.
        CHECK(meter.Measure(c).fontHeight == -14);
    }
    CheckCaptionsFit(k, main);
}

TEST_CASE("at 120 dpi the About dialog grows with the main window; its picture does not")
{
    TJPEGImage picture;
    REQUIRE(picture.LoadFromResource(GetModuleHandleW(nullptr), L"ABOUT_JPEG"));
    REQUIRE(picture.Width() == 209);
    REQUIRE(picture.Height() == 157);

    LogPixels dpi(kDpi);
    StoreCaptions(false);
    Karvel k;
    HWND main = k.Shown();
    k.Click("abst");
    HWND about = nullptr;
    REQUIRE(WaitFor([&] {
        for (HWND w : k.TopWindows())
            if (w != main && IsWindowVisible(w) && Text(w) == L"О программе")
                about = w;
        return about != nullptr;
    }));

    // 382 x 180 at 96 dpi.
    const SIZE client = ClientSize(about);
    CHECK(client.cx == 478);
    CHECK(client.cy == 225);

    HWND ok = ChildByText(about, L"OK");
    REQUIRE(ok);
    const RECT okRect = RectInParent(ok);
    CHECK(okRect.left == 250);
    CHECK(okRect.top == 180);
    CHECK(okRect.right - okRect.left == 201);
    CHECK(okRect.bottom - okRect.top == 31);

    // The picture's control: 176, 0, 209 x 137 at 96 dpi.
    HWND image = nullptr;
    for (HWND c : Children(about))
        if ((GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK) == SS_OWNERDRAW)
            image = c;
    REQUIRE(image);
    const RECT box = RectInParent(image);
    CHECK(box.left == 220);
    CHECK(box.top == 0);
    CHECK(box.right - box.left == 261);
    CHECK(box.bottom - box.top == 171);

    // The fonts: the description's 13 pixels grow to 16, the form's 11 to 14.
    CaptionMeter meter(about);
    CHECK(meter.Measure(ChildByText(about, L"СОВМЕСТИМОСТЬ ")).fontHeight == -14);
    CHECK(meter.Measure(ok).fontHeight == -14);
    HWND description = nullptr;
    for (HWND c : Children(about))
        if (Text(c).rfind(L"Программа-карвел", 0) == 0)
            description = c;
    REQUIRE(description);
    CHECK(meter.Measure(description).fontHeight == -16);

    // The picture is drawn one image pixel to one screen pixel from the control's top-left:
    // all of its 209 x 157 pixels fit in the larger box, and the rest of the box is the face.
    const RECT inner = ClientOnScreen(about);
    const int x0 = inner.left + box.left, y0 = inner.top + box.top;
    REQUIRE(WaitFor([&] { return Near(ScreenPixel(x0, y0), picture.Pixel(0, 0)); }));
    int mismatches = 0;
    for (int y : {0, 1, 50, 100, 155, 156})
        for (int x : {0, 1, 60, 120, 207, 208}) {
            CAPTURE(x);
            CAPTURE(y);
            const bool same = Near(ScreenPixel(x0 + x, y0 + y), picture.Pixel(x, y));
            CHECK(same);
            mismatches += !same;
        }
    CHECK(mismatches == 0);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int y : {20, 100, 157, 165})
        for (int x : {209, 215, 240}) {
            CAPTURE(x);
            CAPTURE(y);
            CHECK(Near(ScreenPixel(x0 + x, y0 + y), face));
        }
    for (int x : {0, 100, 200}) {
        CAPTURE(x);
        CHECK(Near(ScreenPixel(x0 + x, y0 + 160), face));
    }
    PostMessageW(about, WM_CLOSE, 0, 0);
}

}  // TEST_SUITE

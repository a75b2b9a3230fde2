/*
 * Drives the program under test from a separate process and checks it from outside. Karvel starts
 * karvel.exe on the desktop that UseOwnDesktop creates, and it finds the program's windows by
 * listing the process's top-level windows and matching their captions. Window text comes through
 * SendMessageTimeoutW, so a hung program cannot block the driver. Input is injected through
 * SendInput. Screenshot and TextInk compare pixels, and the registry helpers and guard classes
 * read, write and restore values and keys. SetProgramPath must be called before ProgramPath or
 * Karvel, and ClickAt records the time that SingleClickAt reads.
 */
#include "driver.h"

#include <sddl.h>
#include <shlwapi.h>

#include <doctest/doctest.h>

#include <cstdlib>

#include <algorithm>
#include <cstdio>

#include "karvel_data.h"

namespace e2e {

namespace {

// UTF-8 path from SetProgramPath; while empty, ProgramPath returns an empty path and Karvel's
// constructor fails its file check.
std::string g_program;

// Two calls to MultiByteToWideChar: the first measures the output length and the second fills a
// string of exactly that size. Empty input returns at once, because a zero length makes the
// conversion call fail.
std::wstring Widen(const std::string& s)
{
    if (s.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), w.data(), n);
    return w;
}

// Drains this thread's queue without blocking, so polling loops never leave sent or posted
// messages waiting.
void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

}  // namespace

// Same two-call pattern as Widen, in the other direction.
std::string Utf8(const std::wstring& w)
{
    if (w.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

void SetProgramPath(const std::string& path) { g_program = path; }

// Writes the size under a value named kDesktop, then creates a desktop of that same name and moves
// the calling thread onto it. Returns false if the key cannot be created or the desktop cannot be
// created or entered.
bool UseOwnDesktop()
{
    // Wine makes a desktop that has a size in this key a virtual desktop: one X window in
    // which Wine itself draws the frames and title bars and keeps the focus, as Windows does.
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    // sizeof counts the terminating NUL, which REG_SZ data must include.
    const wchar_t size[] = L"1024x768";
    RegSetValueExW(key, kDesktop, 0, REG_SZ, reinterpret_cast<const BYTE*>(size), sizeof size);
    RegCloseKey(key);
    HDESK desk = CreateDesktopW(kDesktop, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    return desk && SetThreadDesktop(desk);
}

// A path not starting with '/' is returned as given.
std::wstring ProgramPath()
{
    std::wstring path = Widen(g_program);
    if (!path.empty() && path[0] == L'/') {
        // A Unix path from the build: Wine turns it into the DOS path of the same file.
        using ToDos = WCHAR* (CDECL*)(const char*);
        // Looked up at run time, so the driver also runs where kernel32 has no such export; the
        // returned buffer comes from the process heap and is freed after copying.
        auto toDos = reinterpret_cast<ToDos>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
        if (toDos) {
            if (WCHAR* dos = toDos(g_program.c_str())) {
                path = dos;
                HeapFree(GetProcessHeap(), 0, dos);
            }
        } else {
            // Fallback that assumes the Unix root is the Z: drive: "/home/a/k.exe" becomes
            // "Z:\home\a\k.exe".
            for (auto& c : path)
                if (c == L'/') c = L'\\';
            path = L"Z:" + path;
        }
    }
    return path;
}

// Always uses the Z: mapping, and each byte becomes one wide character; for example, "/tmp/x"
// gives "Z:\tmp\x".
std::wstring DosPath(const char* variable)
{
    const char* unix = std::getenv(variable);
    REQUIRE_MESSAGE(unix != nullptr, variable << " is not set");
    std::wstring path = L"Z:";
    for (const char* p = unix; *p; ++p)
        path += *p == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return path;
}

// done is checked before the deadline, so a condition that already holds returns true even with ms
// of 0. The unsigned subtraction stays correct when the tick count wraps. Polls about every 30 ms.
bool WaitFor(const std::function<bool()>& done, DWORD ms)
{
    DWORD start = GetTickCount();
    for (;;) {
        Pump();
        if (done()) return true;
        if (GetTickCount() - start > ms) return false;
        Sleep(30);
    }
}

// ---- windows ------------------------------------------------------------------------------

std::wstring Text(HWND wnd)
{
    DWORD_PTR len = 0;
    // A zero return means the target timed out or is hung; the marker text then shows up in
    // failure messages.
    if (!SendMessageTimeoutW(wnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kWait, &len))
        return L"<no answer>";
    // One extra slot for the NUL that WM_GETTEXT writes; the string is then cut to the count
    // actually copied.
    std::wstring text(len + 1, L'\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutW(wnd, WM_GETTEXT, len + 1, reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, kWait, &got);
    text.resize(got);
    return text;
}

std::wstring ClassOf(HWND wnd)
{
    wchar_t name[256] = {};
    GetClassNameW(wnd, name, 256);
    return name;
}

RECT ScreenRect(HWND wnd)
{
    RECT r{};
    GetWindowRect(wnd, &r);
    return r;
}

// The client rectangle always starts at 0,0, so right and bottom are the width and height, offset
// here by the client origin's screen position.
RECT ClientOnScreen(HWND wnd)
{
    RECT r{};
    GetClientRect(wnd, &r);
    POINT tl{0, 0};
    ClientToScreen(wnd, &tl);
    return {tl.x, tl.y, tl.x + r.right, tl.y + r.bottom};
}

SIZE ClientSize(HWND wnd)
{
    RECT r{};
    GetClientRect(wnd, &r);
    return {r.right - r.left, r.bottom - r.top};
}

RECT RectInParent(HWND wnd)
{
    RECT r = ScreenRect(wnd);
    // Treats the RECT as two POINTs; a window without a parent gets a null GetParent, and the
    // rectangle stays in screen coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> out;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT walks down the Z order.
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
    return out;
}

// Depth first: each child is tested before its own children, so the first match in Z order wins.
HWND Descendant(HWND parent, int id)
{
    for (HWND c : Children(parent)) {
        if (GetDlgCtrlID(c) == id) return c;
        if (HWND d = Descendant(c, id)) return d;
    }
    return nullptr;
}

HWND ChildByText(HWND parent, const std::wstring& text)
{
    // Each Text call is a cross-process message, so a deep tree costs one round trip per window.
    for (HWND c : Children(parent)) {
        if (Text(c) == text) return c;
        if (HWND d = ChildByText(c, text)) return d;
    }
    return nullptr;
}

std::vector<HWND> TopWindowsOf(DWORD pid)
{
    struct Walk {
        DWORD pid;
        std::vector<HWND> found;
    } walk{pid, {}};
    // A captureless lambda converts to the callback pointer; the walk state travels through the
    // LPARAM. Returning TRUE visits every top-level window, hidden ones included.
    EnumWindows(
        [](HWND w, LPARAM p) CALLBACK -> BOOL {
            auto* walk = reinterpret_cast<Walk*>(p);
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid == walk->pid) walk->found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return walk.found;
}

namespace {

// Recurses through the whole tree. An icon static counts only when visible and STM_GETICON returns
// a handle. Visible, non-empty text statics are joined with newlines ("A" then "B" gives "A\nB"),
// and visible buttons are listed in Z order.
void CollectBox(HWND parent, Box& box)
{
    for (HWND c : Children(parent)) {
        std::wstring cls = ClassOf(c);
        LONG style = GetWindowLongW(c, GWL_STYLE);
        if (!lstrcmpiW(cls.c_str(), L"Static")) {
            if ((style & SS_TYPEMASK) == SS_ICON) {
                DWORD_PTR icon = 0;
                SendMessageTimeoutW(c, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, kWait, &icon);
                if (IsWindowVisible(c) && icon) box.icon = true;
            } else if (IsWindowVisible(c)) {
                std::wstring t = Text(c);
                if (!t.empty()) box.text += (box.text.empty() ? L"" : L"\n") + t;
            }
        } else if (!lstrcmpiW(cls.c_str(), L"Button") && IsWindowVisible(c)) {
            box.buttons.push_back(Text(c));
        }
        CollectBox(c, box);
    }
}

}  // namespace

Box ReadBox(HWND wnd)
{
    Box box;
    box.wnd = wnd;
    box.caption = Text(wnd);
    CollectBox(wnd, box);
    return box;
}

// The button list must be exactly one "OK" button.
void CheckProgramBox(HWND box, const std::wstring& text, Icon icon)
{
    Box b = ReadBox(box);
    CHECK(b.caption == std::wstring(kTitle));
    CHECK(b.text == text);
    CHECK(b.icon == (icon == Icon::Shown));
    CHECK(b.buttons == std::vector<std::wstring>{L"OK"});
}

// ---- input --------------------------------------------------------------------------------

namespace {

// Fills both the virtual key and its scan code. Arrow keys carry the extended flag, which tells
// them apart from the keypad keys that share their scan codes.
INPUT KeyInput(WORD vk, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = WORD(MapVirtualKeyW(vk, 0 /* MAPVK_VK_TO_VSC */));
    switch (vk) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
        in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
        break;
    default:
        break;
    }
    if (up) in.ki.dwFlags |= KEYEVENTF_KEYUP;
    return in;
}

}  // namespace

// Builds the sequence modifiers down, key down, key up, modifiers up in reverse: PressKey(VK_F4,
// {VK_MENU}) sends Alt down, F4 down, F4 up, Alt up.
void PressKey(WORD vk, std::initializer_list<WORD> modifiers)
{
    std::vector<INPUT> seq;
    for (WORD m : modifiers) seq.push_back(KeyInput(m, false));
    seq.push_back(KeyInput(vk, false));
    seq.push_back(KeyInput(vk, true));
    for (auto m = modifiers.end(); m != modifiers.begin();) seq.push_back(KeyInput(*--m, true));
    // One event at a time, with a pause: the program's queue sees them as a typist's keys.
    for (INPUT& in : seq) {
        SendInput(1, &in, sizeof(INPUT));
        Sleep(20);
    }
}

namespace {
// Starts a minute in the past, so the first SingleClickAt does not wait.
DWORD g_lastClick = GetTickCount() - 60000;
}

// Each event carries MOVE|ABSOLUTE with the same normalised point, so the button goes down and up
// exactly there.
void ClickAt(POINT pt)
{
    // Absolute moves to the point with each event, as a mouse on that spot would report them.
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const DWORD flags[] = {MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
    for (DWORD f : flags) {
        INPUT in{};
        in.type = INPUT_MOUSE;
        // Maps screen pixels to the 0..65535 range, rounded: x 512 on a 1024-wide screen gives
        // (33554432 + 512) / 1024 = 32768.
        in.mi.dx = (pt.x * 65536 + w / 2) / w;
        in.mi.dy = (pt.y * 65536 + h / 2) / h;
        in.mi.dwFlags = f | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &in, sizeof(INPUT));
        Sleep(50);
    }
    g_lastClick = GetTickCount();
}

// Waits out the double-click time plus 100 ms since the last ClickAt: with 500 ms and a click 200
// ms ago, it sleeps 400 ms.
void SingleClickAt(POINT pt)
{
    const DWORD pause = GetDoubleClickTime() + 100;
    const DWORD since = GetTickCount() - g_lastClick;
    if (since < pause) Sleep(pause - since);
    ClickAt(pt);
}

POINT CentreOf(HWND wnd)
{
    RECT r = ScreenRect(wnd);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Asks about the thread that owns the window, so it also works for another process; null if that
// thread has no focus or the query fails.
HWND FocusOf(HWND wnd)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(wnd, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

// Asks again on every poll, because the request can be refused or take effect late.
bool MakeForeground(HWND wnd)
{
    return WaitFor([&] {
        if (GetForegroundWindow() == wnd) return true;
        SetForegroundWindow(wnd);
        return false;
    });
}

bool WaitKeyboardOn(HWND wnd, HWND focus)
{
    return WaitFor([&] { return GetForegroundWindow() == wnd && FocusOf(wnd) == focus; });
}

// ---- the screen ---------------------------------------------------------------------------

Screenshot::Screenshot(const RECT& area) : area_(area)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so pixel i is row i / width, column i % width, in
    // screen order.
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    // Makes sure GDI has finished the BitBlt before the bits are read directly.
    GdiFlush();
    const auto* p = static_cast<const DWORD*>(bits);
    for (int i = 0; i < width * height; ++i)
        pixels_.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

COLORREF Screenshot::At(int x, int y) const
{
    const int width = area_.right - area_.left;
    // Translates screen coordinates to the row-major index: with area left 100, top 50 and width
    // 200, the point (105, 52) is index 2*200 + 5 = 405; at() throws for an index past the end.
    return pixels_.at(std::size_t(y - area_.top) * width + (x - area_.left));
}

int Screenshot::Count(const RECT& part, const std::function<bool(COLORREF)>& match) const
{
    int n = 0;
    // The part is clipped to the captured area, so pixels outside the copy are never counted.
    for (int y = std::max(part.top, area_.top); y < std::min(part.bottom, area_.bottom); ++y)
        for (int x = std::max(part.left, area_.left); x < std::min(part.right, area_.right); ++x)
            n += match(At(x, y)) ? 1 : 0;
    return n;
}

int Screenshot::Count(const RECT& part, COLORREF colour) const
{
    return Count(part, [colour](COLORREF c) { return c == colour; });
}

namespace {
// Near-black test used on the screen: every channel under 64. TextInk instead counts only exact
// black in its own rendering.
bool Inked(COLORREF c) { return GetRValue(c) < 64 && GetGValue(c) < 64 && GetBValue(c) < 64; }
}  // namespace

// Draws the text in black on a white bitmap with a 2-pixel margin, finds the bounding box of the
// black pixels and stores that box row by row. Text that leaves no ink yields an empty Ink.
Ink TextInk(const std::wstring& text, HFONT font)
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ oldFont = SelectObject(memory, font);
    SIZE size{};
    GetTextExtentPoint32W(memory, text.c_str(), int(text.size()), &size);
    const int width = size.cx + 4, height = size.cy + 4;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    RECT all{0, 0, width, height};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, RGB(0, 0, 0));
    TextOutW(memory, 2, 2, text.c_str(), int(text.size()));
    GdiFlush();
    const auto* p = static_cast<const DWORD*>(bits);
    auto inked = [&](int x, int y) { return (p[y * width + x] & 0xFFFFFF) == 0; };
    // The sentinels stay in place when nothing is inked, leaving right at -1 and the Ink empty.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (inked(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    Ink ink;
    if (right >= 0) {
        ink.width = right - left + 1;
        ink.height = bottom - top + 1;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) ink.on.push_back(inked(x, y));
    }
    SelectObject(memory, oldBitmap);
    SelectObject(memory, oldFont);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ink;
}

// Tries every offset where the ink box fits inside the area. A match needs each ink pixel near
// black and each non-ink pixel not near black, so extra dark pixels inside the box also reject it.
// The area must lie within the shot.
bool ShowsText(const Screenshot& shot, const RECT& area, const Ink& ink)
{
    if (ink.on.empty()) return false;
    for (int y = area.top; y + ink.height <= area.bottom; ++y)
        for (int x = area.left; x + ink.width <= area.right; ++x) {
            bool same = true;
            for (int dy = 0; dy < ink.height && same; ++dy)
                for (int dx = 0; dx < ink.width && same; ++dx)
                    same = Inked(shot.At(x + dx, y + dy)) == ink.on[dy * ink.width + dx];
            if (same) return true;
        }
    return false;
}

// ---- the program --------------------------------------------------------------------------

Karvel::Karvel()
{
    // Launches the program on WinSta0\kDesktop, the desktop UseOwnDesktop created, with its own
    // folder as working directory.
    std::wstring path = ProgramPath();
    REQUIRE_MESSAGE(GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES,
                    "karvel.exe not found; pass --karvel=PATH");
    // The command line is a writable copy, since CreateProcessW may modify that buffer.
    std::wstring cmd = L"\"" + path + L"\"";
    std::wstring dir = path.substr(0, path.find_last_of(L'\\'));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    std::wstring desktop = std::wstring(L"WinSta0\\") + kDesktop;
    si.lpDesktop = desktop.data();
    REQUIRE(CreateProcessW(path.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           dir.c_str(), &si, &pi_));
    pid_ = pi_.dwProcessId;
}

// A program still running is ended with exit code 1, with a bounded wait for it to go before the
// handles close.
Karvel::~Karvel()
{
    if (Running()) {
        TerminateProcess(pi_.hProcess, 1);
        WaitForSingleObject(pi_.hProcess, kWait);
    }
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
}

// The first top-level window whose caption equals kMainCaption, visible or not.
HWND Karvel::MainWindow() const
{
    for (HWND w : TopWindows())
        if (Text(w) == kMainCaption) return w;
    return nullptr;
}

HWND Karvel::WaitMainWindowVisible(DWORD ms) const
{
    HWND main = nullptr;
    WaitFor(
        [&] {
            main = MainWindow();
            return main && IsWindowVisible(main);
        },
        ms);
    // Checked again after the wait, so a timeout returns null even when the window exists but is
    // hidden.
    return main && IsWindowVisible(main) ? main : nullptr;
}

HWND Karvel::Shown() const
{
    HWND main = WaitMainWindowVisible();
    if (!main) {
        HWND box = VisibleBox();
        std::string why = "the main window did not show";
        if (box) why += "; a message box did: " + Utf8(ReadBox(box).text);
        FAIL(why);
    }
    return main;
}

// Any visible top-level window of the program, other than the main one, that has at least one
// button.
HWND Karvel::VisibleBox() const
{
    for (HWND w : TopWindows()) {
        if (!IsWindowVisible(w) || Text(w) == kMainCaption) continue;
        Box b = ReadBox(w);
        if (!b.buttons.empty()) return w;
    }
    return nullptr;
}

// While previous is still on screen, VisibleBox can keep returning it, so the wait continues until
// a different box appears. It returns null on timeout.
HWND Karvel::WaitBox(HWND previous, DWORD ms) const
{
    HWND box = nullptr;
    WaitFor(
        [&] {
            box = VisibleBox();
            return box && box != previous;
        },
        ms);
    return box != previous ? box : nullptr;
}

HWND Karvel::About() const
{
    for (HWND w : TopWindows())
        if (IsWindowVisible(w) && Text(w) == kAboutCaption) return w;
    return nullptr;
}

HWND Karvel::WaitAbout(DWORD ms) const
{
    HWND about = nullptr;
    WaitFor([&] { return (about = About()) != nullptr; }, ms);
    return about;
}

// Waits on the process handle in 30 ms slices, pumping between slices; true as soon as the process
// has ended.
bool Karvel::WaitExit(DWORD ms)
{
    DWORD start = GetTickCount();
    while (WaitForSingleObject(pi_.hProcess, 30) == WAIT_TIMEOUT) {
        Pump();
        if (GetTickCount() - start > ms) return false;
    }
    return true;
}

DWORD Karvel::ExitCode() const
{
    // GetExitCodeProcess reports STILL_ACTIVE while the process runs.
    DWORD code = 0;
    GetExitCodeProcess(pi_.hProcess, &code);
    return code;
}

bool Karvel::Running() const { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }

// ControlId maps the name to a control ID, which is searched at any depth under the main window; a
// missing window or control fails the test.
HWND Karvel::Control(const char* name) const
{
    HWND main = MainWindow();
    REQUIRE_MESSAGE(main, "the main window is gone");
    HWND c = Descendant(main, ControlId(name));
    REQUIRE_MESSAGE(c, "no control " << name);
    return c;
}

void Karvel::Click(const char* name) const
{
    // Posted: a click that opens a modal box must not hold the driver up.
    PostMessageW(Control(name), BM_CLICK, 0, 0);
}

// Returns only after the program has handled the click; false on timeout or if the program hangs.
bool Karvel::ClickAndWait(const char* name) const
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(Control(name), BM_CLICK, 0, 0, SMTO_NORMAL, kWait, &result) != 0;
}

std::string Karvel::NameOf(HWND control) const
{
    if (!control) return "(nothing)";
    // Control IDs start at 100 and index the rows of Controls(): ID 103 is row 3. The Descendant
    // check confirms the window really is that control of the main form.
    int id = GetDlgCtrlID(control) - 100;
    const auto& rows = Controls();
    if (id >= 0 && id < int(rows.size()) && Descendant(MainWindow(), id + 100) == control)
        return rows[id].name;
    return "(" + Utf8(ClassOf(control)) + " " + Utf8(Text(control)) + ")";
}

// Posted, so a handler that blocks cannot stall the driver; the box counts as gone once it is
// destroyed or hidden.
void PressOk(HWND box)
{
    HWND ok = ChildByText(box, L"OK");
    REQUIRE_MESSAGE(ok, "the box has no OK button");
    PostMessageW(ok, BM_CLICK, 0, 0);
    CHECK_MESSAGE(WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }),
                  "the box stays after OK");
}

// Closes the program with WM_CLOSE after reading, so no instance is left running.
std::map<std::string, std::wstring> CaptionsAtStart()
{
    Karvel k;
    HWND main = k.Shown();
    std::map<std::string, std::wstring> captions;
    for (const TweakRow& t : Tweaks()) captions[t.button] = k.Caption(t.button);
    PostMessageW(main, WM_CLOSE, 0, 0);
    CHECK(k.WaitExit());
    return captions;
}

// ---- registry -----------------------------------------------------------------------------

Value Missing() { return {}; }

Value Typed(DWORD type, const std::string& bytes)
{
    Value v;
    v.exists = true;
    v.type = type;
    v.data.assign(bytes.begin(), bytes.end());
    return v;
}

// The four bytes in memory order, least significant first on x86: Dword(1) gives 01 00 00 00.
Value Dword(DWORD n) { return Typed(REG_DWORD, std::string(reinterpret_cast<char*>(&n), 4)); }

// Appends the NUL, so Sz("ab") stores three bytes.
Value Sz(const std::string& s) { return Typed(REG_SZ, s + '\0'); }

// For example, Dword(1) is shown as "type 4: 01 00 00 00".
std::string Describe(const Value& v)
{
    if (!v.exists) return "(missing)";
    char head[32];
    std::snprintf(head, sizeof head, "type %lu:", static_cast<unsigned long>(v.type));
    std::string out = head;
    for (BYTE b : v.data) {
        char h[4];
        std::snprintf(h, sizeof h, " %02x", b);
        out += h;
    }
    return out;
}

// Two queries: the first gets the size, the second the data, and the size is then trimmed to what
// was written. A missing key or value returns Missing().
Value ReadValue(HKEY root, const std::string& path, const std::string& name, REGSAM view)
{
    Value v;
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS)
        return v;
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        v.data.resize(size);
        if (RegQueryValueExA(key, name.c_str(), nullptr, &type, v.data.data(), &size) ==
            ERROR_SUCCESS) {
            v.exists = true;
            v.type = type;
            v.data.resize(size);
        }
    }
    RegCloseKey(key);
    return v;
}

void WriteValue(HKEY root, const std::string& path, const std::string& name, const Value& v,
                REGSAM view)
{
    HKEY key;
    // Deleting from an absent key does nothing; otherwise the value is removed and the removal is
    // confirmed.
    if (!v.exists) {
        if (RegOpenKeyExA(root, path.c_str(), 0, KEY_SET_VALUE | view, &key) != ERROR_SUCCESS)
            return;
        RegDeleteValueA(key, name.c_str());
        RegCloseKey(key);
        REQUIRE_MESSAGE(!ReadValue(root, path, name, view).exists, "cannot remove " << name);
        return;
    }
    // Creates the key path as needed before writing.
    REQUIRE_MESSAGE(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE | view,
                                    nullptr, &key, nullptr) == ERROR_SUCCESS,
                    "cannot open " << path);
    LONG rc = RegSetValueExA(key, name.c_str(), 0, v.type, v.data.data(), DWORD(v.data.size()));
    RegCloseKey(key);
    REQUIRE_MESSAGE(rc == ERROR_SUCCESS, "cannot write " << name);
}

bool KeyExists(HKEY root, const std::string& path)
{
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Returns 0 both for a missing key and for a key with no values.
DWORD ValueCount(HKEY root, const std::string& path)
{
    HKEY key;
    DWORD values = 0;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return 0;
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                     nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return values;
}

// SHDeleteKeyA removes all subkeys as well; a key that was already absent also passes.
void DeleteTree(HKEY root, const std::string& path)
{
    SHDeleteKeyA(root, path.c_str());
    REQUIRE_MESSAGE(!KeyExists(root, path), "cannot remove the key " << path);
}

std::vector<std::pair<std::string, Value>> KeyValues(HKEY root, const std::string& path)
{
    std::vector<std::pair<std::string, Value>> out;
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return out;
    // Enumerates by index until RegEnumValueA fails, which ends the list; each value is then read
    // in full by name.
    for (DWORD i = 0;; ++i) {
        // 16384 characters fits the longest allowed value name.
        char name[16384];
        DWORD nameLen = sizeof name, type = 0, size = 0;
        if (RegEnumValueA(key, i, name, &nameLen, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        out.emplace_back(name, ReadValue(root, path, name));
    }
    RegCloseKey(key);
    return out;
}

namespace {
// Numbers backup keys, so several KeyAway objects alive at once each get their own.
int g_backups = 0;
}

// If the key exists, it is copied with all its subkeys to a fresh backup key under the same root,
// with any stale backup removed first. The original is then deleted; a key that did not exist only
// has its absence confirmed.
KeyAway::KeyAway(HKEY root, std::string path) : root_(root), path_(std::move(path))
{
    backup_ = "Software\\KarvelE2E\\backup" + std::to_string(++g_backups);
    had_ = KeyExists(root_, path_);
    if (had_) {
        SHDeleteKeyA(root_, backup_.c_str());
        HKEY src, dst;
        REQUIRE(RegOpenKeyExA(root_, path_.c_str(), 0, KEY_READ, &src) == ERROR_SUCCESS);
        REQUIRE(RegCreateKeyExA(root_, backup_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                &dst, nullptr) == ERROR_SUCCESS);
        LONG rc = SHCopyKeyA(src, nullptr, dst, 0);
        RegCloseKey(src);
        RegCloseKey(dst);
        REQUIRE(rc == ERROR_SUCCESS);
    }
    DeleteTree(root_, path_);
}

// Deletes whatever the test left at the path, then copies the backup back and removes it. A key
// that was absent at the start stays absent.
KeyAway::~KeyAway()
{
    SHDeleteKeyA(root_, path_.c_str());
    if (!had_) return;
    HKEY src, dst;
    if (RegOpenKeyExA(root_, backup_.c_str(), 0, KEY_READ, &src) != ERROR_SUCCESS) return;
    if (RegCreateKeyExA(root_, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &dst,
                        nullptr) == ERROR_SUCCESS) {
        SHCopyKeyA(src, nullptr, dst, 0);
        RegCloseKey(dst);
    }
    RegCloseKey(src);
    SHDeleteKeyA(root_, backup_.c_str());
}

// Saves the current value, missing or not, before writing the new one.
ValueForNow::ValueForNow(HKEY root, std::string path, std::string name, const Value& v)
    : root_(root), path_(std::move(path)), name_(std::move(name))
{
    saved_ = ReadValue(root_, path_, name_);
    WriteValue(root_, path_, name_, v);
}

// Puts back the saved type and bytes, or deletes the value if it was missing; the key is recreated
// if it was removed meanwhile.
ValueForNow::~ValueForNow()
{
    HKEY key;
    if (RegCreateKeyExA(root_, path_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    if (saved_.exists)
        RegSetValueExA(key, name_.c_str(), 0, saved_.type, saved_.data.data(),
                       DWORD(saved_.data.size()));
    else
        RegDeleteValueA(key, name_.c_str());
    RegCloseKey(key);
}

ReadOnlyKey::ReadOnlyKey(HKEY root, const std::string& path)
{
    // This handle keeps its right to change the DACL after the DACL itself takes that away.
    REQUIRE(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, READ_CONTROL | WRITE_DAC, nullptr,
                            &key_, nullptr) == ERROR_SUCCESS);
    // First call only measures the descriptor's size.
    DWORD size = 0;
    RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, nullptr, &size);
    saved_.resize(size);
    REQUIRE(RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, saved_.data(), &size) ==
            ERROR_SUCCESS);
    PSECURITY_DESCRIPTOR sd = nullptr;
    // A protected DACL, so no inherited entries apply, with one entry allowing KEY_READ to
    // Everyone.
    REQUIRE(ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;;KR;;;WD)", SDDL_REVISION_1,
                                                                 &sd, nullptr));
    LONG rc = RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, sd);
    LocalFree(sd);
    REQUIRE(rc == ERROR_SUCCESS);
    HKEY probe;
    // Proves the new DACL is in force: a full-access open must now be denied.
    rc = RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, &probe);
    if (rc == ERROR_SUCCESS) RegCloseKey(probe);
    REQUIRE_MESSAGE(rc == ERROR_ACCESS_DENIED, "the key still grants full access");
}

ReadOnlyKey::~ReadOnlyKey()
{
    // Works through the handle opened with WRITE_DAC, even though the key's current DACL no longer
    // grants that right.
    RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, saved_.data());
    RegCloseKey(key_);
}

}  // namespace e2e

#pragma once
// The end-to-end driver: starts karvel.exe, finds and reads its windows as a person meets them,
// presses its buttons and keys, and reads and prepares the registry of the same Wine prefix.
#include <windows.h>

#include <doctest/doctest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace e2e {

std::string Utf8(const std::wstring& text);  // for test messages

// Generous: under Wine on a virtual X display, windows and input arrive late.
constexpr DWORD kWait = 60000;

// The driver and the program share a virtual desktop of their own, 1024 x 768, in which
// windows have their frames and the input goes where Windows would send it.
constexpr const wchar_t* kDesktop = L"KarvelE2E";
bool UseOwnDesktop();  // for the driver's thread; call before any window is looked for

// The program under test, as given on the driver's command line (--karvel=PATH).
void SetProgramPath(const std::string& path);
std::wstring ProgramPath();
// A path that CTest hands over in an environment variable (a Unix path), as Wine's DOS path of
// the same file. Fails the test when the variable is not set.
std::wstring DosPath(const char* variable);

// Polls `done` (pumping this thread's messages in between) until it holds or `ms` pass.
bool WaitFor(const std::function<bool()>& done, DWORD ms = kWait);

// ---- windows of another process -------------------------------------------------------------

std::wstring Text(HWND wnd);       // WM_GETTEXT through the window's own thread
std::wstring ClassOf(HWND wnd);
RECT ScreenRect(HWND wnd);         // GetWindowRect
RECT ClientOnScreen(HWND wnd);     // the client area in screen coordinates
SIZE ClientSize(HWND wnd);
RECT RectInParent(HWND wnd);       // the window's rectangle in its parent's client coordinates
std::vector<HWND> Children(HWND parent);     // direct children, in Z order
HWND Descendant(HWND parent, int id);        // any level below `parent`, by control ID
HWND ChildByText(HWND parent, const std::wstring& text);
std::vector<HWND> TopWindowsOf(DWORD pid);  // the top-level windows of a process

// A message box or message dialog: caption, the text of its static text controls, whether a
// visible icon shows, and the captions of its buttons.
struct Box {
    HWND wnd = nullptr;
    std::wstring caption;
    std::wstring text;
    bool icon = false;
    std::vector<std::wstring> buttons;
};
Box ReadBox(HWND wnd);
// Checks a message box of the program's own: its caption is the program's title, its text is
// `text`, it shows an icon or none, and its one button is OK.
enum class Icon { None, Shown };
void CheckProgramBox(HWND box, const std::wstring& text, Icon icon);

// ---- real input ---------------------------------------------------------------------------

// Key presses through SendInput: they go through the input queue of the foreground window, as
// a keyboard's would. Modifiers are held while the key goes down and up.
void PressKey(WORD vk, std::initializer_list<WORD> modifiers = {});
void ClickAt(POINT screen);  // left mouse button at a point of the screen
// One click as a person makes it: never so soon after the driver's last click that the two
// would make a double click (a label takes the second click of a double click as none).
void SingleClickAt(POINT screen);
POINT CentreOf(HWND wnd);    // the middle of a window on the screen
HWND FocusOf(HWND wnd);      // the focused window of the thread that owns `wnd`
bool MakeForeground(HWND wnd);
// Waits until `wnd` is the foreground window and its focus is on `focus` (keys go there).
bool WaitKeyboardOn(HWND wnd, HWND focus);

// ---- the screen ---------------------------------------------------------------------------

// A copy of a rectangle of the screen, as it shows now.
class Screenshot {
public:
    explicit Screenshot(const RECT& area);
    COLORREF At(int x, int y) const;  // screen coordinates
    // How many pixels of a part of the copy (screen coordinates) pass a test.
    int Count(const RECT& part, const std::function<bool(COLORREF)>& match) const;
    int Count(const RECT& part, COLORREF colour) const;

private:
    RECT area_;
    std::vector<COLORREF> pixels_;
};

// Where a text leaves ink (near black) when drawn in a font, cut to the ink's bounding box.
struct Ink {
    int width = 0, height = 0;
    std::vector<bool> on;  // row by row
};
Ink TextInk(const std::wstring& text, HFONT font);
// Whether the screen shows exactly that ink, near black on a lighter ground, somewhere in `area`.
bool ShowsText(const Screenshot& shot, const RECT& area, const Ink& ink);

// ---- the program --------------------------------------------------------------------------

class Karvel {
public:
    Karvel();  // starts karvel.exe
    ~Karvel(); // a program still running is ended (the test has already failed then)
    Karvel(const Karvel&) = delete;
    Karvel& operator=(const Karvel&) = delete;

    DWORD Pid() const { return pid_; }
    std::vector<HWND> TopWindows() const { return TopWindowsOf(pid_); }
    HWND MainWindow() const;               // the main form (by its caption), or null
    HWND WaitMainWindowVisible(DWORD ms = kWait) const;
    // The main window once it shows; fails the test, naming any message box, if it does not.
    HWND Shown() const;
    // The next visible message box other than `previous` (waits for `previous` to go first).
    HWND WaitBox(HWND previous = nullptr, DWORD ms = kWait) const;
    HWND VisibleBox() const;               // a message box on screen now, or null
    HWND About() const;                    // the About dialog while it shows, or null
    HWND WaitAbout(DWORD ms = kWait) const;
    bool WaitExit(DWORD ms = kWait);
    DWORD ExitCode() const;
    bool Running() const;

    // A control of the main form by its name ("pages", "Gsyst", "exit", ...).
    HWND Control(const char* name) const;
    std::wstring Caption(const char* name) const { return Text(Control(name)); }
    void Click(const char* name) const;    // BM_CLICK, as a mouse click on the button would
    // The same click, waiting until the program has handled it (not for clicks that open a box).
    bool ClickAndWait(const char* name) const;
    std::string NameOf(HWND control) const;  // the control's name, for messages

private:
    PROCESS_INFORMATION pi_{};
    DWORD pid_ = 0;
};

// Starts the program, waits for the main form, reads the captions of the eighteen tweak buttons
// (button name -> caption) and closes the program. A message box at start fails the test.
std::map<std::string, std::wstring> CaptionsAtStart();

// Closes a box with its OK button (BM_CLICK) and waits for it to go.
void PressOk(HWND box);

// ---- registry -----------------------------------------------------------------------------

struct Value {
    bool exists = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    bool operator==(const Value& o) const
    {
        return exists == o.exists && type == o.type && data == o.data;
    }
};
Value Missing();
Value Dword(DWORD v);
Value Sz(const std::string& s);        // REG_SZ with its NUL
Value Typed(DWORD type, const std::string& bytes);
std::string Describe(const Value& v);  // for failure messages

// `view` picks a registry view where there are two (a 64-bit prefix): KEY_WOW64_64KEY or
// KEY_WOW64_32KEY; 0 is the driver's own, the 32-bit one there.
Value ReadValue(HKEY root, const std::string& path, const std::string& name, REGSAM view = 0);
void WriteValue(HKEY root, const std::string& path, const std::string& name, const Value& v,
                REGSAM view = 0);
bool KeyExists(HKEY root, const std::string& path);
DWORD ValueCount(HKEY root, const std::string& path);  // values in an existing key
void DeleteTree(HKEY root, const std::string& path);

// Every value of a key (no subkeys), name -> value; empty when the key is missing.
std::vector<std::pair<std::string, Value>> KeyValues(HKEY root, const std::string& path);

// Removes a key with everything below it for the life of this object, and puts it back after.
class KeyAway {
public:
    KeyAway(HKEY root, std::string path);
    ~KeyAway();
    KeyAway(const KeyAway&) = delete;
    KeyAway& operator=(const KeyAway&) = delete;

private:
    HKEY root_;
    std::string path_;
    std::string backup_;
    bool had_ = false;
};

// Gives a value a setting for the life of this object, then puts back what was there.
class ValueForNow {
public:
    ValueForNow(HKEY root, std::string path, std::string name, const Value& v);
    ~ValueForNow();
    ValueForNow(const ValueForNow&) = delete;
    ValueForNow& operator=(const ValueForNow&) = delete;

private:
    HKEY root_;
    std::string path_;
    std::string name_;
    Value saved_;
};

// Makes a key refuse full access (its DACL grants everyone KEY_READ only) for the life of this
// object, then gives it back its own security descriptor.
class ReadOnlyKey {
public:
    ReadOnlyKey(HKEY root, const std::string& path);
    ~ReadOnlyKey();
    ReadOnlyKey(const ReadOnlyKey&) = delete;
    ReadOnlyKey& operator=(const ReadOnlyKey&) = delete;

private:
    HKEY key_ = nullptr;
    std::vector<BYTE> saved_;
};

}  // namespace e2e

namespace doctest {
template <> struct StringMaker<std::wstring> {
    static String convert(const std::wstring& s) { return ("\"" + e2e::Utf8(s) + "\"").c_str(); }
};
template <> struct StringMaker<e2e::Value> {
    static String convert(const e2e::Value& v) { return e2e::Describe(v).c_str(); }
};
}  // namespace doctest

// The floor of Karvel's start-up: everything that its start must do, in raw Win32, with no class
// layer. A hidden application window that carries the taskbar entry and the icon; the main
// window with its icon, one font, three group boxes, eighteen buttons and two owner-drawn
// buttons that show their glyphs; eighteen registry keys opened with create and queried; the
// About window made hidden with its eight controls and three fonts of its own; shell32 imported.
// Built with the program's flags and its entry point (src/rt), so that only the work differs.
// With FLOOR_PHASES defined (floor_phases, a console program like forms_bench) it prints the
// time of each start-up phase and ends instead of waiting for input.
#include <windows.h>
#include <shellapi.h>

#include "main_window.h"

#ifdef FLOOR_PHASES
#include <stdio.h>
#endif

namespace {

// The keys and values of the eighteen settings, in the order the program reads them.
struct Key {
    // Root key the program opens the setting under; ReadKeys passes it to RegCreateKeyExA
    // unchanged.
    HKEY root;
    const char* path;
    const char* value;
};
// Four of the settings share the first path and two share the second, so the same key is opened
// more than once, as with separate reads.
const char kPolicies[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
const char kAdvanced[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
const Key kKeys[] = {
    {HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management", "ClearPageFileAtShutdown"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug", "Auto"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer", "AlwaysUnloadDLL"},
    {HKEY_CURRENT_USER, kPolicies, "NoInstrumentation"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\SystemRestore", "DisableSR"},
    {HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\FileSystem", "NtfsDisableLastAccessUpdate"},
    {HKEY_CURRENT_USER, "Control Panel\\Desktop\\WindowMetrics", "MinAnimate"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", "AutoRestartShell"},
    {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\ActiveDesktop", "NoChangingWallpaper"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\lnkfile", "IsShortcut"},
    {HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control", "WaitToKillServiceTimeout"},
    {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System", "NoDispScrSavPage"},
    {HKEY_CURRENT_USER, kPolicies, "StartMenuLogoff"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\policies\\Explorer", "NoRecentDocsHistory"},
    {HKEY_CURRENT_USER, kPolicies, "NoUserNameInStartMenu"},
    {HKEY_CURRENT_USER, kAdvanced, "EnableBalloonTips"},
    {HKEY_CURRENT_USER, kPolicies, "NoSetTaskbar"},
    {HKEY_CURRENT_USER, kAdvanced, "Start_NotifyNewApps"},
};

// One control of the About window: window class, style bits added to WS_CHILD | WS_VISIBLE,
// caption, and position and size in client pixels.
struct AboutItem {
    const wchar_t* kind;
    DWORD style;
    const wchar_t* caption;
    int left, top, width, height;
    int font;  // 0: the window's; 1 to 3: the About window's own
    // When true, wWinMain resizes the label after creation to its text's width and one line of its
    // font's height; the width and height given here are then overridden.
    bool autoSize;
};
// Control IDs are 100 plus the index here, so AboutProc's IDs 102, 103 and 106 are the third,
// fourth and seventh entries; the seventh is the only SS_NOTIFY label.
const AboutItem kAbout[] = {
    {L"STATIC", SS_OWNERDRAW, L"", 176, 0, 209, 137, 0, false},
    {L"STATIC", SS_LEFT | WS_TABSTOP,
     L"Программа-карвел для настройки параметров ОС,влияющих  на производительность системы,внешний вид,безопасность",
     8, 0, 161, 105, 1, false},
    {L"STATIC", SS_LEFT | SS_NOPREFIX, L"СОВМЕСТИМОСТЬ ", 8, 104, 101, 13, 2, true},
    {L"STATIC", SS_LEFT | SS_NOPREFIX, L"Windows 2000, XP (32 разрядные)", 0, 128, 171, 13, 2, true},
    {L"STATIC", SS_LEFT | SS_NOPREFIX, L"На других ОС работу не гарантирую!", 0, 144, 185, 13, 0, true},
    {L"STATIC", SS_LEFT | SS_NOPREFIX, L"Сайт", 8, 160, 24, 13, 0, true},
    {L"STATIC", SS_LEFT | SS_NOPREFIX | SS_NOTIFY, L"www.example.com", 48, 160, 127, 13, 3, true},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, L"OK", 200, 144, 161, 25, 0, false},
};
constexpr int kAboutCount = sizeof kAbout / sizeof kAbout[0];

// Shared by the window procedures: mainWnd is where GroupProc forwards notices and where
// ApplicationProc forwards a close.
HWND application, mainWnd, aboutWnd;
// Same order as kItems, so mainItems[kCount - 1] is the last button and mainItems[it.parent] is an
// item's group box.
HWND mainItems[kCount];
HFONT fonts[4];
// Saved from each group box's subclassing; every group box is a BUTTON window, so this holds the
// BUTTON class procedure that GroupProc falls back to.
WNDPROC buttonProc;

// A glyph and its mask: the pixels of the bottom-left pixel's colour are transparent.
struct Glyph {
    HBITMAP image = nullptr, mask = nullptr;
    int width = 0, height = 0;
} glyphs[2];

// Loads the bitmap at its own size (0, 0 and no size flag), builds a one-bit mask from it, and
// then rewrites the image in place. Once that is done, DrawGlyphButton can combine the two without
// a transparent blit.
void LoadGlyph(Glyph& g, const wchar_t* name)
{
    g.image = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, 0));
    BITMAP info{};
    GetObjectW(g.image, sizeof info, &info);
    g.width = info.bmWidth;
    g.height = info.bmHeight;
    HDC imageDc = CreateCompatibleDC(nullptr), maskDc = CreateCompatibleDC(nullptr);
    g.mask = CreateBitmap(g.width, g.height, 1, 1, nullptr);
    HGDIOBJ oldImage = SelectObject(imageDc, g.image), oldMask = SelectObject(maskDc, g.mask);
    // In a colour-to-monochrome blit, pixels equal to the background colour become white and all
    // others black, so the mask is white exactly where the image has the bottom-left pixel's
    // colour.
    SetBkColor(imageDc, GetPixel(imageDc, 0, g.height - 1));
    BitBlt(maskDc, 0, 0, g.width, g.height, imageDc, 0, 0, SRCCOPY);
    // In a monochrome-to-colour blit, 0 bits take the text colour and 1 bits the background
    // colour; this raster operation blacks out the image where the mask is white, which the later
    // SRCPAINT needs so it leaves the button face showing there.
    SetTextColor(imageDc, RGB(0, 0, 0));
    SetBkColor(imageDc, RGB(255, 255, 255));
    BitBlt(imageDc, 0, 0, g.width, g.height, maskDc, 0, 0, 0x00220326);
    SelectObject(imageDc, oldImage);
    SelectObject(maskDc, oldMask);
    DeleteDC(imageDc);
    DeleteDC(maskDc);
}

// Draws the push-button frame, then the glyph and caption centred together with a 4-pixel gap. For
// example, with a face 193 wide, a glyph 16 wide and text 60 wide, the glyph starts at (193 - 16 -
// 4 - 60) / 2 = 56.
void DrawGlyphButton(const DRAWITEMSTRUCT& item, const Glyph& g)
{
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    wchar_t caption[64];
    const int length = GetWindowTextW(item.hwndItem, caption, 64);
    HGDIOBJ oldFont = SelectObject(dc, fonts[0]);
    SIZE text{};
    GetTextExtentPoint32W(dc, caption, length, &text);
    // A pressed button moves its glyph and text one pixel right and down, matching the sunken
    // frame.
    const int shift = pressed ? 1 : 0;
    const int left = face.left + (face.right - face.left - g.width - 4 - text.cx) / 2 + shift;
    HDC source = CreateCompatibleDC(dc);
    // These colours make the monochrome mask blit as pure black and white, so SRCAND clears the
    // glyph's opaque pixels and keeps the transparent ones.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    const int top = face.top + (face.bottom - face.top - g.height) / 2 + shift;
    HGDIOBJ old = SelectObject(source, g.mask);
    BitBlt(dc, left, top, g.width, g.height, source, 0, 0, SRCAND);
    SelectObject(source, g.image);
    BitBlt(dc, left, top, g.width, g.height, source, 0, 0, SRCPAINT);
    SelectObject(source, old);
    DeleteDC(source);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    TextOutW(dc, left + g.width + 4, face.top + (face.bottom - face.top - text.cy) / 2 + shift,
             caption, length);
    SelectObject(dc, oldFont);
    // The focus rectangle is inset 4 pixels from the face so it stays inside the frame.
    if (item.itemState & ODS_FOCUS) {
        InflateRect(&face, -4, -4);
        DrawFocusRect(dc, &face);
    }
}

// Procedure of the hidden application window, which owns the taskbar entry; closing from the
// taskbar is turned into a close of the main window, so both paths end in MainProc.
LRESULT CALLBACK ApplicationProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_CLOSE) {
        PostMessageW(mainWnd, WM_CLOSE, 0, 0);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

LRESULT CALLBACK MainProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    // Posts the quit first and only hides the window; the message loop then ends, and wWinMain
    // destroys all three windows after it.
    case WM_CLOSE:
        PostQuitMessage(0);
        ShowWindow(wnd, SW_HIDE);
        return 0;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        // The last item gets the second glyph (GLYPH_CLOSE) and any other owner-drawn button the
        // first; only the last two items have glyphs.
        DrawGlyphButton(item, glyphs[item.hwndItem == mainItems[kCount - 1] ? 1 : 0]);
        return TRUE;
    }
    case WM_COMMAND:
        // Only the last button closes the window; other buttons' commands, including those
        // forwarded by GroupProc, are swallowed.
        if (reinterpret_cast<HWND>(lp) == mainItems[kCount - 1])
            PostMessageW(wnd, WM_CLOSE, 0, 0);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

// The group boxes pass their buttons' notices on to the window.
LRESULT CALLBACK GroupProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // The eighteen buttons are children of the group boxes, so their WM_COMMAND goes to a box
    // first; forwarding it gives MainProc every click.
    if (msg == WM_COMMAND)
        return SendMessageW(mainWnd, msg, wp, lp);
    return CallWindowProcW(buttonProc, wnd, msg, wp, lp);
}

LRESULT CALLBACK AboutProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CLOSE:
        ShowWindow(wnd, SW_HIDE);
        return 0;
    case WM_COMMAND:
        // ID 106 is the seventh About control, the only label created with SS_NOTIFY, so it is the
        // only one that sends STN_CLICKED.
        if (HIWORD(wp) == STN_CLICKED && LOWORD(wp) == 106)
            ShellExecuteA(nullptr, "open", "http://www.example.com/karvel/", nullptr, nullptr,
                          SW_SHOWNORMAL);
        return 0;
    case WM_CTLCOLORSTATIC: {
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lp));
        const HDC dc = reinterpret_cast<HDC>(wp);
        // Labels 102 and 103 are drawn in red, label 106 in blue, and the rest in the system
        // window-text colour, all on the button-face background.
        SetTextColor(dc, id == 102 || id == 103 ? RGB(255, 0, 0)
                         : id == 106           ? RGB(0, 0, 255)
                                               : GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        // The returned brush paints each label's background; it is a system brush, so nothing has
        // to free it.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

// The negative height asks for a character height in pixels rather than a cell height, so 11 and
// 13 are em heights.
HFONT Font(const wchar_t* name, int height)
{
    return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, name);
}

ATOM Register(const wchar_t* name, WNDPROC proc, bool icon)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    if (icon) {
        // LR_SHARED icons are owned by the system and are never destroyed by this program.
        wc.hIcon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, 32, 32, LR_SHARED));
        wc.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, 16, 16, LR_SHARED));
    }
    return RegisterClassExW(&wc);
}

// Takes the client size and lets AdjustWindowRectEx add the caption and borders, so for example
// the main window's 488 by 425 is the client area, not the outer size.
HWND Window(const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle, int left,
            int top, int width, int height, HWND owner)
{
    RECT outer = {0, 0, width, height};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    return CreateWindowExW(exStyle, className, caption, style, left, top, outer.right - outer.left,
                           outer.bottom - outer.top, owner, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

// The eighteen keys, each opened with create and its value queried.
void ReadKeys()
{
    using IsWow64ProcessProc = BOOL(WINAPI*)(HANDLE, PBOOL);
    // Looked up at run time so the floor still starts where kernel32 lacks IsWow64Process; then
    // the pointer is null and no view flag is added.
    const auto isWow64 = reinterpret_cast<IsWow64ProcessProc>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
    BOOL wow64 = FALSE;
    // A 32-bit process on 64-bit Windows adds KEY_WOW64_64KEY so it reaches the 64-bit registry
    // view instead of the redirected one.
    const REGSAM access = KEY_ALL_ACCESS
                          | (isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64 ? KEY_WOW64_64KEY : 0);
    for (const Key& k : kKeys) {
        HKEY key = nullptr;
        // With KEY_ALL_ACCESS, opening may fail for lack of rights (for example under
        // HKEY_LOCAL_MACHINE); such a key is skipped, and the loop goes on to the rest.
        if (RegCreateKeyExA(k.root, k.path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                            &key, nullptr) != ERROR_SUCCESS)
            continue;
        BYTE data[64];
        DWORD type = 0, size = sizeof data;
        // The result and any ERROR_MORE_DATA for values over 64 bytes are not checked; the query
        // is made for its cost only.
        RegQueryValueExA(key, k.value, nullptr, &type, data, &size);
        RegCloseKey(key);
    }
}

#ifdef FLOOR_PHASES
// Milliseconds from the performance counter, used only for the phase times printed under
// FLOOR_PHASES.
double Now()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(f.QuadPart) * 1000;
}
#endif

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
#ifdef FLOOR_PHASES
    const double t0 = Now();
#endif
    Register(L"TFloorApplication", ApplicationProc, true);
    // A zero-sized popup at the screen centre: shown with SW_SHOWNA, it gives the taskbar entry
    // and icon without ever being seen; both other windows are owned by it.
    application = CreateWindowExW(0, L"TFloorApplication", L"Karvel",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                                  GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2,
                                  0, 0, nullptr, nullptr, instance, nullptr);
#ifdef FLOOR_PHASES
    const double t1 = Now();
#endif

    Register(L"TFloorMain", MainProc, true);
    fonts[0] = Font(L"MS Sans Serif", 11);
    // Owned by the application window, so the main window gets no taskbar button of its own.
    mainWnd = Window(L"TFloorMain", L"Карвел для Windows XP",
                     WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                     WS_EX_CONTROLPARENT, 280, 175, 488, 425, application);
    SendMessageW(mainWnd, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[0]), FALSE);
    LoadGlyph(glyphs[0], L"GLYPH_HELP");
    LoadGlyph(glyphs[1], L"GLYPH_CLOSE");
    for (int i = 0; i < kCount; ++i) {
        const Item& it = kItems[i];
        const HWND parent = it.parent < 0 ? mainWnd : mainItems[it.parent];
        // WS_GROUP starts a new arrow-key group: on each group box, on the first item, on the
        // first button after a box, and where the parent changes. For example, item 21 gets it
        // because item 20's parent is 14 and its own is -1, while item 22 does not.
        const bool first = it.group || i == 0 || kItems[i - 1].group || kItems[i - 1].parent != it.parent;
        const DWORD style = WS_CHILD | WS_VISIBLE | (first ? WS_GROUP : 0)
                            | (it.group ? BS_GROUPBOX
                                        : WS_TABSTOP | (it.glyph ? BS_OWNERDRAW : BS_PUSHBUTTON));
        // WS_EX_CONTROLPARENT on the boxes lets IsDialogMessageW tab into the buttons inside them.
        mainItems[i] = CreateWindowExW(it.group ? WS_EX_CONTROLPARENT : 0, L"BUTTON", it.caption,
                                       style, it.left, it.top, it.width, it.height, parent,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)),
                                       instance, nullptr);
        SendMessageW(mainItems[i], WM_SETFONT, reinterpret_cast<WPARAM>(fonts[0]), FALSE);
        // The group box is subclassed after its font is set, so WM_SETFONT went to the class
        // procedure directly.
        if (it.group)
            buttonProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                mainItems[i], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GroupProc)));
    }
#ifdef FLOOR_PHASES
    const double t2 = Now();
#endif
    ReadKeys();
#ifdef FLOOR_PHASES
    const double t3 = Now();
#endif

    Register(L"TFloorAbout", AboutProc, false);
    fonts[1] = Font(L"Arial", 13);
    fonts[2] = Font(L"MS Sans Serif", 11);
    fonts[3] = Font(L"MS Sans Serif", 11);
    // Made hidden and never shown by this program; it exists so its creation cost counts in the
    // start.
    aboutWnd = Window(L"TFloorAbout", L"О программе", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS,
                      WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME, 0, 0, 382, 180, application);
    SendMessageW(aboutWnd, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[0]), FALSE);
    for (int i = 0; i < kAboutCount; ++i) {
        const AboutItem& it = kAbout[i];
        const HWND control = CreateWindowExW(0, it.kind, it.caption, WS_CHILD | WS_VISIBLE | it.style,
                                             it.left, it.top, it.width, it.height, aboutWnd,
                                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)),
                                             instance, nullptr);
        // Font index 0 is the main window's font, shared rather than created for the About window.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[it.font]), FALSE);
        if (it.autoSize) {
            // A label as wide as its text and as high as a line of its font.
            HDC dc = GetDC(control);
            HGDIOBJ old = SelectObject(dc, fonts[it.font]);
            TEXTMETRICW metrics{};
            SIZE size{};
            GetTextMetricsW(dc, &metrics);
            GetTextExtentPoint32W(dc, it.caption, lstrlenW(it.caption), &size);
            SelectObject(dc, old);
            ReleaseDC(control, dc);
            SetWindowPos(control, nullptr, 0, 0, size.cx, metrics.tmHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
#ifdef FLOOR_PHASES
    const double t4 = Now();
#endif

    // SW_SHOWNA shows the application window without activating it, so the main window takes the
    // activation and focus next.
    ShowWindow(application, SW_SHOWNA);
    ShowWindow(mainWnd, SW_SHOW);
    SetForegroundWindow(mainWnd);
    // Focus goes to the first tab stop, as a dialog would give it.
    SetFocus(GetNextDlgTabItem(mainWnd, nullptr, FALSE));
#ifdef FLOOR_PHASES
    // UpdateWindow forces the first paint now, so the last phase includes it.
    UpdateWindow(mainWnd);
    const double t5 = Now();
    printf("floor:  application window %6.2f ms, main window %6.2f ms, keys %6.2f ms, "
           "About window made hidden %6.2f ms, main window shown %6.2f ms\n",
           t1 - t0, t2 - t1, t3 - t2, t4 - t3, t5 - t4);
    fflush(stdout);
    // Posted before the loop, so the loop runs once and the program ends instead of waiting for
    // input.
    PostMessageW(mainWnd, WM_CLOSE, 0, 0);
#endif

    MSG msg;
    // GetMessageW returns -1 on error, and the test ends the loop then as well as on WM_QUIT.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        const HWND active = GetActiveWindow();
        // Routes keys to the active window's dialog navigation, so Tab and the arrow keys move
        // among the buttons; handled messages are not dispatched again.
        if (active && IsDialogMessageW(active, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The About window and the main window are destroyed before their owner; the fonts and bitmaps
    // are freed only after no window can use them.
    DestroyWindow(aboutWnd);
    DestroyWindow(mainWnd);
    DestroyWindow(application);
    for (HFONT font : fonts)
        DeleteObject(font);
    for (const Glyph& g : glyphs) {
        DeleteObject(g.image);
        DeleteObject(g.mask);
    }
    return 0;
}

#ifdef FLOOR_PHASES
// Console entry for the phase build: it calls the same wWinMain with the module's own handle.
int main()
{
    return wWinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOWDEFAULT);
}
#endif

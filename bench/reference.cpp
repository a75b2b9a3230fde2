// The floor that Karvel's costs are measured against: the same window (size, style, position,
// font) with the same three group boxes and twenty buttons, made with raw Win32 calls. No state
// probe, no About dialog, no class layer, no exceptions.
#include <windows.h>

namespace {

struct Item {
    int parent;  // index of the group box it sits in, or -1 for the window
    bool group;
    const wchar_t* caption;
    int left, top, width, height;
};

const Item kItems[] = {
    {-1, true, L"Система", 8, 8, 473, 137},
    {0, false, L"Вкл очистку файла подкачки", 16, 16, 225, 25},
    {0, false, L"Вкл встроенный отладчик Watson", 8, 56, 225, 25},
    {0, false, L"Вкл метку доступа к файлам(NTFS)", 8, 96, 225, 25},
    {0, false, L"Вкл выгрузку неиспользуемых DLL", 240, 16, 225, 25},
    {0, false, L"Вкл слежение винды за пользователем", 240, 56, 225, 25},
    {0, false, L"Вкл восстановление системы", 240, 96, 225, 25},
    {-1, true, L"Проводник", 8, 144, 473, 121},
    {7, false, L"Вкл анимацию сворачивания/разв окон", 8, 16, 225, 25},
    {7, false, L"Удалить стрелки у ярлыков", 8, 56, 225, 25},
    {7, false, L"Вкл быстрое завершение работы ОС", 8, 88, 225, 25},
    {7, false, L"Вкл перезапуск проводника при error", 240, 16, 225, 25},
    {7, false, L"Запретить изменение обоев", 240, 56, 225, 25},
    {7, false, L"Скрыть вкладку заставка", 240, 88, 225, 25},
    {-1, true, L"Меню пуск", 8, 264, 473, 121},
    {14, false, L"Убрать пункт выход из системы", 8, 16, 225, 25},
    {14, false, L"Не вести историю открытия documents", 8, 48, 225, 25},
    {14, false, L"Убрать имя пользователя", 8, 80, 225, 25},
    {14, false, L"Откл всплывающие подсказки", 240, 16, 225, 25},
    {14, false, L"Скрыть свойства панели задач", 240, 48, 225, 25},
    {14, false, L"Выделять недавно поставленные проги", 240, 80, 225, 25},
    {-1, false, L"О программе", 16, 392, 193, 25},
    {-1, false, L"Выход", 264, 392, 193, 25},
};
constexpr int kCount = sizeof kItems / sizeof kItems[0];

LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"Treference";
    RegisterClassExW(&wc);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS;
    const DWORD exStyle = WS_EX_CONTROLPARENT;
    RECT outer = {0, 0, 488, 425};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    HWND main = CreateWindowExW(exStyle, wc.lpszClassName, L"Карвел для Windows XP", style, 280,
                                175, outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                nullptr, instance, nullptr);
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");

    HWND made[kCount] = {};
    for (int i = 0; i < kCount; ++i) {
        const Item& it = kItems[i];
        HWND parent = it.parent < 0 ? main : made[it.parent];
        DWORD s = WS_CHILD | WS_VISIBLE | (it.group ? BS_GROUPBOX : WS_TABSTOP | BS_PUSHBUTTON);
        made[i] = CreateWindowExW(it.group ? WS_EX_CONTROLPARENT : 0, L"BUTTON", it.caption, s,
                                  it.left, it.top, it.width, it.height, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), instance,
                                  nullptr);
        SendMessageW(made[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(main, SW_SHOW);
    UpdateWindow(main);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(main, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DeleteObject(font);
    return 0;
}

#pragma once
// The main window's controls as the reference and the floor make them: the three group boxes,
// the eighteen buttons inside them, and the About and Exit buttons, in pixels at 96 dpi.
#include <windows.h>

struct Item {
    int parent;  // index of the group box it sits in, or -1 for the window
    bool group;
    const wchar_t* caption;
    int left, top, width, height;
    const wchar_t* glyph;  // the bitmap of a button that shows one (the floor draws it)
};

const Item kItems[] = {
    {-1, true, L"Система", 8, 8, 473, 137, nullptr},
    {0, false, L"Вкл очистку файла подкачки", 16, 16, 225, 25, nullptr},
    {0, false, L"Вкл встроенный отладчик Watson", 8, 56, 225, 25, nullptr},
    {0, false, L"Вкл метку доступа к файлам(NTFS)", 8, 96, 225, 25, nullptr},
    {0, false, L"Вкл выгрузку неиспользуемых DLL", 240, 16, 225, 25, nullptr},
    {0, false, L"Вкл слежение винды за пользователем", 240, 56, 225, 25, nullptr},
    {0, false, L"Вкл восстановление системы", 240, 96, 225, 25, nullptr},
    {-1, true, L"Проводник", 8, 144, 473, 121, nullptr},
    {7, false, L"Вкл анимацию сворачивания/разв окон", 8, 16, 225, 25, nullptr},
    {7, false, L"Удалить стрелки у ярлыков", 8, 56, 225, 25, nullptr},
    {7, false, L"Вкл быстрое завершение работы ОС", 8, 88, 225, 25, nullptr},
    {7, false, L"Вкл перезапуск проводника при error", 240, 16, 225, 25, nullptr},
    {7, false, L"Запретить изменение обоев", 240, 56, 225, 25, nullptr},
    {7, false, L"Скрыть вкладку заставка", 240, 88, 225, 25, nullptr},
    {-1, true, L"Меню пуск", 8, 264, 473, 121, nullptr},
    {14, false, L"Убрать пункт выход из системы", 8, 16, 225, 25, nullptr},
    {14, false, L"Не вести историю открытия documents", 8, 48, 225, 25, nullptr},
    {14, false, L"Убрать имя пользователя", 8, 80, 225, 25, nullptr},
    {14, false, L"Откл всплывающие подсказки", 240, 16, 225, 25, nullptr},
    {14, false, L"Скрыть свойства панели задач", 240, 48, 225, 25, nullptr},
    {14, false, L"Выделять недавно поставленные проги", 240, 80, 225, 25, nullptr},
    {-1, false, L"О программе", 16, 392, 193, 25, L"GLYPH_HELP"},
    {-1, false, L"Выход", 264, 392, 193, 25, L"GLYPH_CLOSE"},
};
constexpr int kCount = sizeof kItems / sizeof kItems[0];

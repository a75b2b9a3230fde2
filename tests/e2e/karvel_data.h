#pragma once
// What a person sees of Karvel and what its buttons do to the registry, as fixed data that the
// end-to-end tests walk: the main window's controls and the eighteen tweaks.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

inline const wchar_t* const kMainCaption = L"Карвел для Windows XP";
inline const wchar_t* const kTitle = L"Karvel";
inline const wchar_t* const kAboutCaption = L"О программе";  // the About dialog's caption

// A control of the main form: its name, the group box it sits in (none: the form), its caption
// as designed, its rectangle in its parent's client area and its place in the tab order.
struct ControlRow {
    const char* name;
    const char* parent;
    const wchar_t* caption;
    int left, top, width, height;
};

// In the order of the form's control table; the dialog ID of each is its index + 100.
inline const std::vector<ControlRow>& Controls()
{
    static const std::vector<ControlRow> rows = {
        {"Gsyst", nullptr, L"Система", 8, 8, 473, 137},
        {"pages", "Gsyst", L"Вкл очистку файла подкачки", 16, 16, 225, 25},
        {"watss", "Gsyst", L"Вкл встроенный отладчик Watson", 8, 56, 225, 25},
        {"ntffs", "Gsyst", L"Вкл метку доступа к файлам(NTFS)", 8, 96, 225, 25},
        {"dlls", "Gsyst", L"Вкл выгрузку неиспользуемых DLL", 240, 16, 225, 25},
        {"users", "Gsyst", L"Вкл слежение винды за пользователем", 240, 56, 225, 25},
        {"votts", "Gsyst", L"Вкл восстановление системы", 240, 96, 225, 25},
        {"exps", nullptr, L"Проводник", 8, 144, 473, 121},
        {"animates", "exps", L"Вкл анимацию сворачивания/разв окон", 8, 16, 225, 25},
        {"strelki", "exps", L"Удалить стрелки у ярлыков", 8, 56, 225, 25},
        {"nodob", "exps", L"Вкл быстрое завершение работы ОС", 8, 88, 225, 25},
        {"resst", "exps", L"Вкл перезапуск проводника при error", 240, 16, 225, 25},
        {"dekstop", "exps", L"Запретить изменение обоев", 240, 56, 225, 25},
        {"zastavka", "exps", L"Скрыть вкладку заставка", 240, 88, 225, 25},
        {"statss", nullptr, L"Меню пуск", 8, 264, 473, 121},
        {"loggoff", "statss", L"Убрать пункт выход из системы", 8, 16, 225, 25},
        {"docs", "statss", L"Не вести историю открытия documents", 8, 48, 225, 25},
        {"uus", "statss", L"Убрать имя пользователя", 8, 80, 225, 25},
        {"podzkaz", "statss", L"Откл всплывающие подсказки", 240, 16, 225, 25},
        {"pzadach", "statss", L"Скрыть свойства панели задач", 240, 48, 225, 25},
        {"proggs", "statss", L"Выделять недавно поставленные проги", 240, 80, 225, 25},
        {"abst", nullptr, L"О программе", 16, 392, 193, 25},
        {"exit", nullptr, L"Выход", 264, 392, 193, 25},
    };
    return rows;
}

int ControlId(const char* name);

enum class Probe { Dword, String, Presence };

// What a click does for one caption (see the action kinds of the toggle mechanism).
enum class Act { Write, WriteIfPresent, DeleteIfPresent, CreateIfMissing };

struct Action {
    Act kind;
    const char* target;  // DWORD tweaks: "0" or "1"; string tweaks: the text
};

// One tweak: its button, registry place, value, captions, probe map and actions.
struct TweakRow {
    const char* button;
    HKEY root;
    const char* path;
    const char* value;      // the name a click writes
    Probe probe;
    const wchar_t* primary;
    const wchar_t* alternate;
    // DWORD probe: the caption for 1 and for 0; string probe: first text -> caption, second
    // text -> caption; presence probe: `forOne` is the caption when the value exists.
    const char* text1;
    const wchar_t* forOne;
    const char* text0;
    const wchar_t* forZero;
    const wchar_t* missing;
    Action onPrimary;
    Action onAlternate;
    const wchar_t* error;   // the probe error message
};

#define KARVEL_P_EXPLORER "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer"
#define KARVEL_ADVANCED "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced"

// In probe order.
inline const std::vector<TweakRow>& Tweaks()
{
    static const wchar_t* pagesP = L"Вкл очистку файла подкачки";
    static const wchar_t* pagesA = L"Откл очистку файла подкачки";
    static const wchar_t* watssP = L"Вкл встроенный отладчик Watson";
    static const wchar_t* watssA = L"Откл отладчик Watson";
    static const wchar_t* dllsP = L"Вкл выгрузку неиспользуемых DLL";
    static const wchar_t* dllsA = L"Откл выгрузку неиспользуемых DLL";
    static const wchar_t* usersP = L"Вкл слежение винды за пользователем";
    static const wchar_t* usersA = L"Откл слежение винды за пользователем";
    static const wchar_t* vottsP = L"Вкл восстановление системы";
    static const wchar_t* vottsA = L"Откл восстановление системы";
    static const wchar_t* ntffsP = L"Вкл метку доступа к файлам(NTFS)";
    static const wchar_t* ntffsA = L"Откл метку доступа к файлам(NTFS)";
    static const wchar_t* animP = L"Вкл анимацию сворачивания/разв окон";
    static const wchar_t* animA = L"Откл анимацию сворачивания/разв окон";
    static const wchar_t* resstP = L"Вкл перезапуск проводника при error";
    static const wchar_t* resstA = L"Откл перезапуск проводника при error";
    static const wchar_t* dekP = L"Запретить изменение обоев";
    static const wchar_t* dekA = L"Разрешить изменение обоев";
    static const wchar_t* strP = L"Удалить стрелки у ярлыков";
    static const wchar_t* strA = L"Показать стрелки у ярлыков";
    static const wchar_t* nodobP = L"Вкл быстрое завершение работы ОС";
    static const wchar_t* nodobA = L"Откл быстрое завершение работы ОС";
    static const wchar_t* zasP = L"Скрыть вкладку заставка";
    static const wchar_t* zasA = L"Показать вкладку заставка";
    static const wchar_t* logP = L"Убрать пункт выход из системы";
    static const wchar_t* logA = L"Показать пункт выход из системы";
    static const wchar_t* docsP = L"Не вести историю открытия documents";
    static const wchar_t* docsA = L"Вести историю открытия documents";
    static const wchar_t* uusP = L"Убрать имя пользователя";
    static const wchar_t* uusA = L"Показать имя пользователя";
    static const wchar_t* podP = L"Откл всплывающие подсказки";
    static const wchar_t* podA = L"Вкл всплывающие подсказки";
    static const wchar_t* pzaP = L"Скрыть свойства панели задач";
    static const wchar_t* pzaA = L"Показать свойства панели задач";
    static const wchar_t* proP = L"Выделять недавно поставленные проги";
    static const wchar_t* proA = L"Не выделять недавно поставленные проги";
    const auto W = Act::Write;
    static const std::vector<TweakRow> rows = {
        {"pages", HKEY_LOCAL_MACHINE,
         "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management",
         "ClearPageFileAtShutdown", Probe::Dword, pagesP, pagesA, "1", pagesA, "0", pagesP,
         pagesP, {W, "1"}, {W, "0"}, L"Ошибка загрузки значения ClearPageFileAtShutdown!"},
        {"watss", HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug",
         "Auto", Probe::String, watssP, watssA, "1", watssA, "0", watssP, watssP, {W, "1"},
         {Act::WriteIfPresent, "0"}, L"Ошибка загрузки значения Auto(дебаг)!"},
        {"dlls", HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer",
         "AlwaysUnloadDLL", Probe::Dword, dllsP, dllsA, "1", dllsA, "0", dllsP, dllsP, {W, "1"},
         {W, "0"}, L"Ошибка загрузки значения AlwaysUnloadDLL!"},
        {"users", HKEY_CURRENT_USER, KARVEL_P_EXPLORER, "NoInstrumentation", Probe::Dword, usersP,
         usersA, "1", usersP, "0", usersA, usersP, {W, "0"}, {W, "1"},
         L"Ошибка загрузки значения NoInstrumentation!"},
        {"votts", HKEY_LOCAL_MACHINE,
         "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\SystemRestore", "DisableSR",
         Probe::Dword, vottsP, vottsA, "1", vottsP, "0", vottsA, vottsP, {W, "0"}, {W, "1"},
         L"Ошибка загрузки значения DisableSR!"},
        {"ntffs", HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\FileSystem",
         "NtfsDisableLastAccessUpdate", Probe::Dword, ntffsP, ntffsA, "1", ntffsP, "0", ntffsA,
         ntffsP, {W, "0"}, {W, "1"}, L"Ошибка загрузки значения NTFSDisableLastAccessUpdate!"},
        {"animates", HKEY_CURRENT_USER, "Control Panel\\Desktop\\WindowMetrics", "MinAnimate",
         Probe::String, animP, animA, "1", animA, "0", animP, animP, {W, "1"},
         {Act::WriteIfPresent, "0"}, L"Ошибка загрузки значения MinAnimate!"},
        {"resst", HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon",
         "AutoRestartShell", Probe::Dword, resstP, resstA, "1", resstA, "0", resstP, resstP,
         {W, "1"}, {W, "0"}, L"Ошибка загрузки значения AutoRestartShell!"},
        {"dekstop", HKEY_CURRENT_USER,
         "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\ActiveDesktop",
         "NoChangingWallpaper", Probe::Dword, dekP, dekA, "1", dekA, "0", dekP, dekP, {W, "1"},
         {Act::DeleteIfPresent, nullptr}, L"Ошибка загрузки значения NoChangingWallpaper!"},
        {"strelki", HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\lnkfile", "IsShortcut",
         Probe::Presence, strP, strA, nullptr, strP, nullptr, nullptr, strA,
         {Act::DeleteIfPresent, nullptr}, {Act::CreateIfMissing, "1"},
         L"Ошибка загрузки значения lnkfile!"},
        {"nodob", HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control",
         "WaitToKillServiceTimeout", Probe::String, nodobP, nodobA, "1000", nodobA, "20000",
         nodobP, nodobP, {W, "1000"}, {W, "20000"},
         L"Ошибка загрузки значения WaitToKillServiceTimeout!"},
        {"zastavka", HKEY_CURRENT_USER,
         "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System", "NoDispScrSavPage",
         Probe::Dword, zasP, zasA, "1", zasA, "0", zasP, zasP, {W, "1"},
         {Act::WriteIfPresent, "0"}, L"Ошибка загрузки значения NoDispScrSavPage!"},
        {"loggoff", HKEY_CURRENT_USER, KARVEL_P_EXPLORER, "StartMenuLogoff", Probe::Dword, logP,
         logA, "1", logA, "0", logP, logP, {W, "1"}, {W, "0"},
         L"Ошибка загрузки значения StartMenuLogoff!"},
        {"docs", HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\policies\\Explorer",
         "NoRecentDocsHistory", Probe::Dword, docsP, docsA, "1", docsA, "0", docsP, docsP,
         {W, "1"}, {W, "0"}, L"Ошибка загрузки значения NoRecentDocsHistory!"},
        {"uus", HKEY_CURRENT_USER, KARVEL_P_EXPLORER, "NoUserNameInStartMenu", Probe::Dword, uusP,
         uusA, "1", uusA, "0", uusP, uusP, {W, "1"}, {W, "0"},
         L"Ошибка загрузки значения NoUserNameInStartMenu!"},
        {"podzkaz", HKEY_CURRENT_USER, KARVEL_ADVANCED, "EnableBalloonTips", Probe::Dword, podP,
         podA, "1", podP, "0", podA, podP, {W, "0"}, {W, "1"},
         L"Ошибка загрузки значения EnableBalloonTips!"},
        {"pzadach", HKEY_CURRENT_USER, KARVEL_P_EXPLORER, "NoSetTaskbar", Probe::Dword, pzaP, pzaA,
         "1", pzaA, "0", pzaP, pzaP, {W, "1"}, {W, "0"}, L"Ошибка загрузки значения NoSetTaskbar!"},
        {"proggs", HKEY_CURRENT_USER, KARVEL_ADVANCED, "Start_NotifyNewApps", Probe::Dword, proP,
         proA, "1", proA, "0", proP, proP, {W, "1"}, {W, "0"},
         L"Ошибка загрузки значения Start_NotifyNewApps!"},
    };
    return rows;
}

const TweakRow& Tweak(const char* button);

// The tweak buttons in the order of the form (group by group, tab order within each group).
std::vector<const char*> TweakButtonsOnForm();

// The registry value that a tweak's probe maps to `caption` (DWORD: 0/1; string: its text;
// presence: present or missing).
struct Value;
Value StoredFor(const TweakRow& t, const wchar_t* caption);

// The caption that the probe gives for a value that StoredFor or AfterClick gives.
const wchar_t* CaptionFor(const TweakRow& t, const Value& v);

// The value that a click on `caption` leaves, given the value before it.
Value AfterClick(const TweakRow& t, const wchar_t* caption, const Value& before);

// Gives every tweak a value that its probe maps to its primary (or alternate) caption.
void StoreCaptions(bool alternate);

// Removes every tweak's value (the keys stay).
void RemoveAllTweakValues();

}  // namespace e2e

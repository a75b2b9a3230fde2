/*
 * Holds the eighteen tweak records and runs the probe and the click for any of them. ProbeTweak
 * and ClickTweak each put a fresh TRegistry in the shared reg through OpenTweakKey, and a
 * TReleaseRegistry local deletes it on return. Store, Perform and ReadState therefore work only
 * while one of those two runs. The probe checks that the value exists, reads it according to the
 * tweak's probe kind and maps it to one of the two captions. The click compares the button's
 * caption with those two captions and performs the matching action, and ProbeOrder, TweakCount and
 * FindTweak hand the records to callers.
 */
#include "Tweaks.h"

#include <string.h>

// Null except during ProbeTweak or ClickTweak; Store, Perform and ReadState dereference it without
// checking.
TRegistry* reg = nullptr;

namespace {

// Short spellings that keep each record to one readable row.
constexpr TValue Number(int n) { return {static_cast<DWORD>(n), nullptr}; }
// The number is 0 for a text value; only the tweak's probe kind decides which member is used.
constexpr TValue Text(const char* text) { return {0, text}; }

constexpr TMapEntry On(int byte, TSide caption) { return {Number(byte), caption}; }
constexpr TMapEntry On(const char* text, TSide caption) { return {Text(text), caption}; }
// Neither carries text: a Presence probe returns map[0]'s caption without comparing, and None only
// fills the unused second slot.
constexpr TMapEntry OnExists(TSide caption) { return {Text(nullptr), caption}; }
constexpr TMapEntry None() { return {Text(nullptr), TSide::Primary}; }

// Stored as DWORD here and cast back to int by Store for WriteInteger.
constexpr TAction Write(int n) { return {TActionKind::Write, Number(n)}; }
constexpr TAction Write(const char* text) { return {TActionKind::Write, Text(text)}; }
constexpr TAction WriteIfPresent(int n) { return {TActionKind::WriteIfPresent, Number(n)}; }
constexpr TAction WriteIfPresent(const char* text)
{
    return {TActionKind::WriteIfPresent, Text(text)};
}
// The target is left empty because Perform never reads it for a deletion.
constexpr TAction DeleteIfPresent() { return {TActionKind::DeleteIfPresent, Text(nullptr)}; }
// Only strelki uses it: a click on its alternate caption stores the text "1" when IsShortcut is
// absent.
constexpr TAction CreateIfMissing(const char* text)
{
    return {TActionKind::CreateIfMissing, Text(text)};
}

// One-letter names keep the map and missing columns of each row short.
constexpr TSide P = TSide::Primary;
constexpr TSide A = TSide::Alternate;
// Whether the probe may create a missing key; only pages uses kExistingOnly.
constexpr bool kCreate = true;
constexpr bool kExistingOnly = false;

const HKEY HKLM = HKEY_LOCAL_MACHINE;
const HKEY HKCU = HKEY_CURRENT_USER;

// Shared by four per-user rows (users, loggoff, uus, pzadach); kAdvanced by podzkaz and proggs.
const char* const kPolicies = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
const char* const kAdvanced = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";

// The eighteen records, in probe order.
const TTweak kTweaks[] = {
    {"pages", HKLM, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management",
     kExistingOnly, "ClearPageFileAtShutdown", "ClearPageFileAtShutdown", TProbeKind::Dword,
     L"Вкл очистку файла подкачки", L"Откл очистку файла подкачки",
     {On(1, A), On(0, P)}, P, Write(1), Write(0),
     L"Ошибка загрузки значения ClearPageFileAtShutdown!"},
    {"watss", HKLM, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug",
     kCreate, "Auto", "Auto", TProbeKind::String,
     L"Вкл встроенный отладчик Watson", L"Откл отладчик Watson",
     {On("0", P), On("1", A)}, P, Write("1"), WriteIfPresent("0"),
     L"Ошибка загрузки значения Auto(дебаг)!"},
    {"dlls", HKLM, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer",
     kCreate, "AlwaysUnloadDLL", "AlwaysUnloadDLL", TProbeKind::Dword,
     L"Вкл выгрузку неиспользуемых DLL", L"Откл выгрузку неиспользуемых DLL",
     {On(1, A), On(0, P)}, P, Write(1), Write(0),
     L"Ошибка загрузки значения AlwaysUnloadDLL!"},
    {"users", HKCU, kPolicies,
     kCreate, "NoInstrumentation", "NoInstrumentation", TProbeKind::Dword,
     L"Вкл слежение винды за пользователем", L"Откл слежение винды за пользователем",
     {On(1, P), On(0, A)}, P, Write(0), Write(1),
     L"Ошибка загрузки значения NoInstrumentation!"},
    {"votts", HKLM, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\SystemRestore",
     kCreate, "DisableSR", "DisableSR", TProbeKind::Dword,
     L"Вкл восстановление системы", L"Откл восстановление системы",
     {On(1, P), On(0, A)}, P, Write(0), Write(1),
     L"Ошибка загрузки значения DisableSR!"},
    {"ntffs", HKLM, "SYSTEM\\CurrentControlSet\\Control\\FileSystem",
     kCreate, "NtfsDisableLastAccessUpdate", "NTFSDisableLastAccessUpdate", TProbeKind::Dword,
     L"Вкл метку доступа к файлам(NTFS)", L"Откл метку доступа к файлам(NTFS)",
     {On(1, P), On(0, A)}, P, Write(0), Write(1),
     L"Ошибка загрузки значения NTFSDisableLastAccessUpdate!"},
    {"animates", HKCU, "Control Panel\\Desktop\\WindowMetrics",
     kCreate, "MinAnimate", "MinAnimate", TProbeKind::String,
     L"Вкл анимацию сворачивания/разв окон", L"Откл анимацию сворачивания/разв окон",
     {On("0", P), On("1", A)}, P, Write("1"), WriteIfPresent("0"),
     L"Ошибка загрузки значения MinAnimate!"},
    {"resst", HKLM, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon",
     kCreate, "AutoRestartShell", "AutoRestartShell", TProbeKind::Dword,
     L"Вкл перезапуск проводника при error", L"Откл перезапуск проводника при error",
     {On(1, A), On(0, P)}, P, Write(1), Write(0),
     L"Ошибка загрузки значения AutoRestartShell!"},
    {"dekstop", HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\ActiveDesktop",
     kCreate, "NoChangingWallpaper", "NoChangingWallpaper", TProbeKind::Dword,
     L"Запретить изменение обоев", L"Разрешить изменение обоев",
     {On(0, P), On(1, A)}, P, Write(1), DeleteIfPresent(),
     L"Ошибка загрузки значения NoChangingWallpaper!"},
    // Only whether the value exists counts; the message names the key, not the value.
    {"strelki", HKLM, "SOFTWARE\\Classes\\lnkfile",
     kCreate, "IsShortcut", "IsShortcut", TProbeKind::Presence,
     L"Удалить стрелки у ярлыков", L"Показать стрелки у ярлыков",
     {OnExists(P), None()}, A, DeleteIfPresent(), CreateIfMissing("1"),
     L"Ошибка загрузки значения lnkfile!"},
    // The primary caption shows for a missing value too, so its click creates the value.
    {"nodob", HKLM, "SYSTEM\\CurrentControlSet\\Control",
     kCreate, "WaitToKillServiceTimeout", "WaitToKillServiceTimeout", TProbeKind::String,
     L"Вкл быстрое завершение работы ОС", L"Откл быстрое завершение работы ОС",
     {On("1000", A), On("20000", P)}, P, Write("1000"), Write("20000"),
     L"Ошибка загрузки значения WaitToKillServiceTimeout!"},
    {"zastavka", HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System",
     kCreate, "NoDispScrSavPage", "NoDispScrSavPage", TProbeKind::Dword,
     L"Скрыть вкладку заставка", L"Показать вкладку заставка",
     {On(0, P), On(1, A)}, P, Write(1), WriteIfPresent(0),
     L"Ошибка загрузки значения NoDispScrSavPage!"},
    {"loggoff", HKCU, kPolicies,
     kCreate, "StartMenuLogoff", "StartMenuLogoff", TProbeKind::Dword,
     L"Убрать пункт выход из системы", L"Показать пункт выход из системы",
     {On(0, P), On(1, A)}, P, Write(1), Write(0),
     L"Ошибка загрузки значения StartMenuLogoff!"},
    // Machine-wide, and spelt "SOFTWARE" and "policies" unlike its per-user neighbours.
    {"docs", HKLM, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\policies\\Explorer",
     kCreate, "NoRecentDocsHistory", "NoRecentDocsHistory", TProbeKind::Dword,
     L"Не вести историю открытия documents", L"Вести историю открытия documents",
     {On(1, A), On(0, P)}, P, Write(1), Write(0),
     L"Ошибка загрузки значения NoRecentDocsHistory!"},
    {"uus", HKCU, kPolicies,
     kCreate, "NoUserNameInStartMenu", "NoUserNameInStartMenu", TProbeKind::Dword,
     L"Убрать имя пользователя", L"Показать имя пользователя",
     {On(1, A), On(0, P)}, P, Write(1), Write(0),
     L"Ошибка загрузки значения NoUserNameInStartMenu!"},
    {"podzkaz", HKCU, kAdvanced,
     kCreate, "EnableBalloonTips", "EnableBalloonTips", TProbeKind::Dword,
     L"Откл всплывающие подсказки", L"Вкл всплывающие подсказки",
     {On(1, P), On(0, A)}, P, Write(0), Write(1),
     L"Ошибка загрузки значения EnableBalloonTips!"},
    {"pzadach", HKCU, kPolicies,
     kCreate, "NoSetTaskbar", "NoSetTaskbar", TProbeKind::Dword,
     L"Скрыть свойства панели задач", L"Показать свойства панели задач",
     {On(1, A), On(0, P)}, P, Write(1), Write(0),
     L"Ошибка загрузки значения NoSetTaskbar!"},
    {"proggs", HKCU, kAdvanced,
     kCreate, "Start_NotifyNewApps", "Start_NotifyNewApps", TProbeKind::Dword,
     L"Выделять недавно поставленные проги", L"Не выделять недавно поставленные проги",
     {On(1, A), On(0, P)}, P, Write(1), Write(0),
     L"Ошибка загрузки значения Start_NotifyNewApps!"},
};

// The users row read through: a stored 1 shows the primary caption, whose click writes 0; the next
// probe reads 0 and shows the alternate caption, whose click writes 1 again. A missing value shows
// the primary caption, as its missing side is P.
constexpr size_t kCount = sizeof kTweaks / sizeof kTweaks[0];

// Fills a static array with the table's addresses in table order, so the returned pointer stays
// valid for the program's life; ProbeOrder calls it only on its first use.
const TTweak* const* MakeOrder()
{
    static const TTweak* order[kCount];
    for (size_t i = 0; i < kCount; ++i)
        order[i] = &kTweaks[i];
    return order;
}

// Releases the shared registry object however the probe or click ends.
struct TReleaseRegistry {
    // Copying is disabled, so no second instance can delete reg a second time.
    TReleaseRegistry() = default;
    TReleaseRegistry(const TReleaseRegistry&) = delete;
    TReleaseRegistry& operator=(const TReleaseRegistry&) = delete;
    ~TReleaseRegistry()
    {
        // Resetting to null makes the next OpenTweakKey's delete a no-op.
        delete reg;
        reg = nullptr;
    }
};

void OpenTweakKey(const TTweak& tweak, bool canCreate)
{
    // Whatever object reg still holds is deleted first, so each probe or click starts on a fresh
    // object.
    delete reg;
    reg = new TRegistry;
    // The root is set first because OpenKey takes the path relative to it.
    reg->SetRootKey(tweak.root);
    // Not examined: with no key open the value reads as missing and writes fail.
    reg->OpenKey(tweak.path, canCreate);
}

// The probe kind picks the value type: Dword tweaks write the number through WriteInteger, while
// String and Presence tweaks write the text, so strelki's "1" is stored as a string.
ERegistryException Store(const TTweak& tweak, const TValue& target)
{
    if (tweak.probe == TProbeKind::Dword)
        return reg->WriteInteger(tweak.valueName, static_cast<int>(target.number));
    return reg->WriteString(tweak.valueName, target.text);
}

ERegistryException Perform(const TTweak& tweak, const TAction& action)
{
    // Existence is asked once, under valueName, before the switch; Write ignores it and overwrites
    // whatever is there.
    const bool exists = reg->ValueExists(tweak.valueName);
    switch (action.kind) {
    case TActionKind::Write:
        return Store(tweak, action.target);
    case TActionKind::WriteIfPresent:
        if (exists)
            return Store(tweak, action.target);
        break;
    case TActionKind::DeleteIfPresent:
        if (exists)
            reg->DeleteValue(tweak.valueName);  // a failed deletion goes unnoticed
        break;
    case TActionKind::CreateIfMissing:
        if (!exists)
            return Store(tweak, action.target);
        break;
    }
    // Returned whenever nothing was written: a present value for CreateIfMissing, an absent one
    // for WriteIfPresent, or any deletion.
    return ERegistryException();
}

// The caption for a value that exists, or `caption` when the value matches no map entry;
// nullptr when the value cannot be read.
const wchar_t* ReadState(const TTweak& tweak, const wchar_t* caption)
{
    switch (tweak.probe) {
    case TProbeKind::Dword: {
        int value = 0;
        // A true result means the read failed.
        if (reg->ReadInteger(tweak.probeName, value))
            return nullptr;
        // Only the low-order byte counts: 257 reads as 1, 256 as 0, 2 and 255 as neither.
        const DWORD byte = static_cast<DWORD>(value) & 0xFF;
        // The first entry whose number equals the byte wins; for pages, 1 gives the alternate
        // caption and 0 the primary.
        for (const TMapEntry& entry : tweak.map)
            if (entry.value.number == byte)
                return tweak.Caption(entry.caption);
        // A readable value matching neither entry, say 2, leaves the button's caption unchanged
        // and shows no message.
        return caption;
    }
    case TProbeKind::String: {
        AnsiString text;
        // Same failure convention as ReadInteger.
        if (reg->ReadString(tweak.probeName, text))
            return nullptr;
        // The whole text must match: for nodob "1000" gives the alternate caption, while "01000"
        // matches nothing.
        for (const TMapEntry& entry : tweak.map)
            if (text == entry.value.text)
                return tweak.Caption(entry.caption);
        return caption;
    }
    case TProbeKind::Presence:
        // Reached only after ProbeTweak found the value, so for strelki an existing IsShortcut
        // always shows the primary caption.
        return tweak.Caption(tweak.map[0].caption);
    }
    // Reached only for a kind outside the three handled cases.
    return caption;
}

}  // namespace

const TTweak* const* ProbeOrder()
{
    // Built on the first call and kept; later calls return the same array.
    static const TTweak* const* order = MakeOrder();
    return order;
}

size_t TweakCount()
{
    return kCount;
}

// A linear, case-sensitive search of the button names; an unknown name gives nullptr.
const TTweak* FindTweak(const char* button)
{
    for (const TTweak& tweak : kTweaks)
        if (strcmp(tweak.button, button) == 0)
            return &tweak;
    return nullptr;
}

const char* TweakButton(const TTweak& tweak)
{
    return tweak.button;
}

const wchar_t* ProbeTweak(const TTweak& tweak, const wchar_t* caption, TShowMessage showMessage)
{
    // Declared first so that the object is released after the message box is closed.
    TReleaseRegistry release;
    // For pages the key is only opened; when it does not exist no key is open, the value reads as
    // missing and the probe shows the missing caption, primary for pages.
    OpenTweakKey(tweak, tweak.probeCreatesKey);
    // Checked first so that an absent value yields its missing caption and never the error
    // message.
    if (!reg->ValueExists(tweak.probeName))
        return tweak.Caption(tweak.missing);
    // ReadState returns nullptr only on a read failure; an unmatched value comes back as caption
    // and returns here too.
    if (const wchar_t* shown = ReadState(tweak, caption))
        return shown;
    // The tweak's own message stands for any failure; the error's text is not shown.
    showMessage(tweak.probeError);
    return caption;
}

ERegistryException ClickTweak(const TTweak& tweak, const wchar_t* caption)
{
    TReleaseRegistry release;
    // A click may always create the key, unlike the probe of pages, so its write can succeed on a
    // missing key.
    OpenTweakKey(tweak, true);
    // The shown caption picks the action, primary tested first: dekstop showing its primary
    // caption writes 1, and its alternate deletes the value so the next probe shows the missing
    // caption, primary.
    if (wcscmp(caption, tweak.primary) == 0)
        return Perform(tweak, tweak.onPrimary);
    if (wcscmp(caption, tweak.alternate) == 0)
        return Perform(tweak, tweak.onAlternate);
    // A caption matching neither text performs nothing and reports no error.
    return ERegistryException();
}

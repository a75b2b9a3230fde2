// The eighteen tweaks against the real registry of the test prefix, without windows: the state
// probe and the click are called as the main form calls them, with captions in and out.
#include <doctest/doctest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Tweaks.h"
#include "registry/fixtures.h"

using namespace fixtures;
using namespace std::string_literals;

namespace {

// ---------------------------------------------------------------------------------------------
// What each tweak must do, written down here once more from the tweaks' descriptions, so that
// the program's own table is checked against it rather than against itself.

enum class Kind { Dword, String, Presence };
// How a click treats the value, as ExpectClick reads it: Write stores the target whatever is
// there, WriteIfPresent stores it only over an existing value, DeleteIfPresent removes an existing
// value, and CreateIfMissing stores the target only when none exists.
enum class Act { Write, WriteIfPresent, DeleteIfPresent, CreateIfMissing };
// One-letter sides keep the table rows short; P is also the side shown for a missing value in
// every row but strelki.
constexpr TSide P = TSide::Primary;
constexpr TSide A = TSide::Alternate;

// One row of a tweak's map: a stored value and the caption side it selects.
struct MapEntry {
    std::string stored;  // DWORD tweaks: the low-order byte, "1" or "0"; string tweaks: the text
    TSide side;
};

// What a click does while the button shows one caption.
struct Action {
    Act kind;
    std::string target;  // "1", "0", "1000", ...; a number for DWORD tweaks
};

// One tweak as the tests expect it; every field is compared against the program's table or
// behaviour, never read from it.
struct Record {
    std::string button;
    HKEY root;
    std::string path;
    // Whether probing with the key missing leaves that key created; false only for pages, whose
    // probe leaves a missing key missing.
    bool probeCreatesKey;
    // The probe and the click may spell the name differently (NTFSDisableLastAccessUpdate against
    // NtfsDisableLastAccessUpdate). Registry names ignore case, so both reach one value, but a
    // value the click creates keeps the click's spelling.
    std::string probeName;
    std::string clickName;
    // Kind decides how ExpectProbe reads the data: a DWORD's low byte, a string's text up to its
    // first NUL, or mere presence.
    Kind kind;
    std::wstring primary;
    std::wstring alternate;
    std::vector<MapEntry> map;  // presence: one entry, the caption of an existing value
    // The side whose caption shows when the value is missing or its key cannot be opened with full
    // access.
    TSide missing;
    // Chosen by an exact match of the button's current caption, primary first, then alternate.
    Action onPrimary;
    Action onAlternate;
    // The one message a probe reports when the value has a type or size it cannot read.
    std::wstring probeError;

    // Any side other than P gives the alternate caption.
    const std::wstring& Caption(TSide side) const { return side == P ? primary : alternate; }
};

const HKEY HKLM = HKEY_LOCAL_MACHINE;
const HKEY HKCU = HKEY_CURRENT_USER;
// Four HKCU rows share this path (users, loggoff, uus, pzadach); the docs row's HKLM path differs
// in root and in the case of "policies".
const std::string kPoliciesExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
// Shared by podzkaz and proggs.
const std::string kAdvanced = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";

// In probe order.
const std::vector<Record> kRecords = {
    {"pages", HKLM, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management", false,
     "ClearPageFileAtShutdown", "ClearPageFileAtShutdown", Kind::Dword,
     L"Вкл очистку файла подкачки", L"Откл очистку файла подкачки",
     {{"1", A}, {"0", P}}, P, {Act::Write, "1"}, {Act::Write, "0"},
     L"Ошибка загрузки значения ClearPageFileAtShutdown!"},
    {"watss", HKLM, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug", true,
     "Auto", "Auto", Kind::String,
     L"Вкл встроенный отладчик Watson", L"Откл отладчик Watson",
     {{"0", P}, {"1", A}}, P, {Act::Write, "1"}, {Act::WriteIfPresent, "0"},
     L"Ошибка загрузки значения Auto(дебаг)!"},
    {"dlls", HKLM, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer", true,
     "AlwaysUnloadDLL", "AlwaysUnloadDLL", Kind::Dword,
     L"Вкл выгрузку неиспользуемых DLL", L"Откл выгрузку неиспользуемых DLL",
     {{"1", A}, {"0", P}}, P, {Act::Write, "1"}, {Act::Write, "0"},
     L"Ошибка загрузки значения AlwaysUnloadDLL!"},
    {"users", HKCU, kPoliciesExplorer, true,
     "NoInstrumentation", "NoInstrumentation", Kind::Dword,
     L"Вкл слежение винды за пользователем", L"Откл слежение винды за пользователем",
     {{"1", P}, {"0", A}}, P, {Act::Write, "0"}, {Act::Write, "1"},
     L"Ошибка загрузки значения NoInstrumentation!"},
    {"votts", HKLM, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\SystemRestore", true,
     "DisableSR", "DisableSR", Kind::Dword,
     L"Вкл восстановление системы", L"Откл восстановление системы",
     {{"1", P}, {"0", A}}, P, {Act::Write, "0"}, {Act::Write, "1"},
     L"Ошибка загрузки значения DisableSR!"},
    {"ntffs", HKLM, "SYSTEM\\CurrentControlSet\\Control\\FileSystem", true,
     "NTFSDisableLastAccessUpdate", "NtfsDisableLastAccessUpdate", Kind::Dword,
     L"Вкл метку доступа к файлам(NTFS)", L"Откл метку доступа к файлам(NTFS)",
     {{"1", P}, {"0", A}}, P, {Act::Write, "0"}, {Act::Write, "1"},
     L"Ошибка загрузки значения NTFSDisableLastAccessUpdate!"},
    {"animates", HKCU, "Control Panel\\Desktop\\WindowMetrics", true,
     "MinAnimate", "MinAnimate", Kind::String,
     L"Вкл анимацию сворачивания/разв окон", L"Откл анимацию сворачивания/разв окон",
     {{"0", P}, {"1", A}}, P, {Act::Write, "1"}, {Act::WriteIfPresent, "0"},
     L"Ошибка загрузки значения MinAnimate!"},
    {"resst", HKLM, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", true,
     "AutoRestartShell", "AutoRestartShell", Kind::Dword,
     L"Вкл перезапуск проводника при error", L"Откл перезапуск проводника при error",
     {{"1", A}, {"0", P}}, P, {Act::Write, "1"}, {Act::Write, "0"},
     L"Ошибка загрузки значения AutoRestartShell!"},
    {"dekstop", HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\ActiveDesktop", true,
     "NoChangingWallpaper", "NoChangingWallpaper", Kind::Dword,
     L"Запретить изменение обоев", L"Разрешить изменение обоев",
     {{"0", P}, {"1", A}}, P, {Act::Write, "1"}, {Act::DeleteIfPresent, ""},
     L"Ошибка загрузки значения NoChangingWallpaper!"},
    {"strelki", HKLM, "SOFTWARE\\Classes\\lnkfile", true,
     "IsShortcut", "IsShortcut", Kind::Presence,
     L"Удалить стрелки у ярлыков", L"Показать стрелки у ярлыков",
     {{"", P}}, A, {Act::DeleteIfPresent, ""}, {Act::CreateIfMissing, "1"},
     L"Ошибка загрузки значения lnkfile!"},
    // With the value missing the primary caption shows, and its click creates "1000".
    {"nodob", HKLM, "SYSTEM\\CurrentControlSet\\Control", true,
     "WaitToKillServiceTimeout", "WaitToKillServiceTimeout", Kind::String,
     L"Вкл быстрое завершение работы ОС", L"Откл быстрое завершение работы ОС",
     {{"1000", A}, {"20000", P}}, P, {Act::Write, "1000"}, {Act::Write, "20000"},
     L"Ошибка загрузки значения WaitToKillServiceTimeout!"},
    {"zastavka", HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System", true,
     "NoDispScrSavPage", "NoDispScrSavPage", Kind::Dword,
     L"Скрыть вкладку заставка", L"Показать вкладку заставка",
     {{"0", P}, {"1", A}}, P, {Act::Write, "1"}, {Act::WriteIfPresent, "0"},
     L"Ошибка загрузки значения NoDispScrSavPage!"},
    {"loggoff", HKCU, kPoliciesExplorer, true,
     "StartMenuLogoff", "StartMenuLogoff", Kind::Dword,
     L"Убрать пункт выход из системы", L"Показать пункт выход из системы",
     {{"0", P}, {"1", A}}, P, {Act::Write, "1"}, {Act::Write, "0"},
     L"Ошибка загрузки значения StartMenuLogoff!"},
    {"docs", HKLM, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\policies\\Explorer", true,
     "NoRecentDocsHistory", "NoRecentDocsHistory", Kind::Dword,
     L"Не вести историю открытия documents", L"Вести историю открытия documents",
     {{"1", A}, {"0", P}}, P, {Act::Write, "1"}, {Act::Write, "0"},
     L"Ошибка загрузки значения NoRecentDocsHistory!"},
    {"uus", HKCU, kPoliciesExplorer, true,
     "NoUserNameInStartMenu", "NoUserNameInStartMenu", Kind::Dword,
     L"Убрать имя пользователя", L"Показать имя пользователя",
     {{"1", A}, {"0", P}}, P, {Act::Write, "1"}, {Act::Write, "0"},
     L"Ошибка загрузки значения NoUserNameInStartMenu!"},
    {"podzkaz", HKCU, kAdvanced, true,
     "EnableBalloonTips", "EnableBalloonTips", Kind::Dword,
     L"Откл всплывающие подсказки", L"Вкл всплывающие подсказки",
     {{"1", P}, {"0", A}}, P, {Act::Write, "0"}, {Act::Write, "1"},
     L"Ошибка загрузки значения EnableBalloonTips!"},
    {"pzadach", HKCU, kPoliciesExplorer, true,
     "NoSetTaskbar", "NoSetTaskbar", Kind::Dword,
     L"Скрыть свойства панели задач", L"Показать свойства панели задач",
     {{"1", A}, {"0", P}}, P, {Act::Write, "1"}, {Act::Write, "0"},
     L"Ошибка загрузки значения NoSetTaskbar!"},
    {"proggs", HKCU, kAdvanced, true,
     "Start_NotifyNewApps", "Start_NotifyNewApps", Kind::Dword,
     L"Выделять недавно поставленные проги", L"Не выделять недавно поставленные проги",
     {{"1", A}, {"0", P}}, P, {Act::Write, "1"}, {Act::Write, "0"},
     L"Ошибка загрузки значения Start_NotifyNewApps!"},
};

// A caption that no button shows before the probe, so that "left unchanged" can be told apart
// from the primary caption that the form gives every button.
const std::wstring kBefore = L"(caption before the probe)";

// ---------------------------------------------------------------------------------------------
// The rules, in one place: what a probe shows, and what a click leaves, for a given registry.

struct ProbeOutcome {
    // The caption the probe leaves on the button and every message it reported, in order;
    // comparing both catches an extra or a lost message.
    std::wstring caption;
    std::vector<std::wstring> messages;

    bool operator==(const ProbeOutcome& o) const
    {
        return caption == o.caption && messages == o.messages;
    }
};

// doctest prints this when two outcomes differ; it gives sizes only, so a report shows no caption
// text.
doctest::String toString(const ProbeOutcome& o)
{
    std::string text = "caption of " + std::to_string(o.caption.size()) + " characters";
    if (!o.messages.empty())
        text += " and " + std::to_string(o.messages.size()) + " message(s)";
    return text.c_str();
}

// `stored` is the value as the program would find it; `openable`, whether its key opens with
// full access (it does not when missing without create, or refused).
ProbeOutcome ExpectProbe(const Record& r, const Stored& stored, bool openable)
{
    // kBefore stands for a caption the probe did not touch; the failed outcome keeps it and adds
    // the record's error message.
    const ProbeOutcome unchanged{kBefore, {}};
    const ProbeOutcome failed{kBefore, {r.probeError}};
    // An unopenable key and a missing value are one case: neither shows a message, and both show
    // the missing side's caption.
    if (!openable || !stored.exists)
        return {r.Caption(r.missing), {}};
    const std::string& data = stored.data;
    switch (r.kind) {
    case Kind::Presence:
        // Any data of any type counts as present; only the value's absence changes the caption.
        return {r.Caption(r.map[0].side), {}};
    case Kind::Dword: {
        // Only four bytes of REG_DWORD read as a number; the low-order byte decides.
        if (stored.type != REG_DWORD || data.size() != 4)
            return failed;
        // The first byte is the low-order one of a little-endian DWORD, written in decimal. 257 is
        // 01 01 00 00 and reads as "1", and 256 reads as "0". 255 matches no entry, so the caption
        // stays.
        const std::string byte = std::to_string(static_cast<unsigned char>(data[0]));
        for (const MapEntry& entry : r.map)
            if (entry.stored == byte)
                return {r.Caption(entry.side), {}};
        return unchanged;
    }
    case Kind::String: {
        // Zero bytes leave the caption whatever the type, and this is checked before the type, so
        // a REG_DWORD with no data is unchanged, not failed.
        if (data.empty())
            return unchanged;  // the empty text, whatever the type
        if (stored.type != REG_SZ && stored.type != REG_EXPAND_SZ)
            return failed;
        // Text stops at the first NUL; without one, find gives npos and the whole data is taken.
        // So "1000" matches with or without its NUL, while "01" or " 1" matches no entry.
        const std::string text = data.substr(0, data.find('\0'));
        for (const MapEntry& entry : r.map)
            if (entry.stored == text)
                return {r.Caption(entry.side), {}};
        return unchanged;
    }
    }
    return unchanged;
}

// The value a write leaves: a DWORD parsed from the decimal target, or else REG_SZ text with its
// NUL. "20000" becomes six bytes, and strelki, a presence row, gets the text "1".
Stored Target(const Record& r, const std::string& target)
{
    if (r.kind == Kind::Dword)
        return {true, REG_DWORD, Dword(static_cast<DWORD>(std::stoul(target)))};
    return {true, REG_SZ, target + '\0'};
}

struct ClickOutcome {
    Stored after;
    std::wstring error;
};

ClickOutcome ExpectClick(const Record& r, const std::wstring& caption, const Stored& before,
                         bool refused)
{
    // Any caption other than exactly the two, such as primary plus a space or an empty one,
    // selects no action and leaves the value as it was, without an error.
    const Action* action = caption == r.primary     ? &r.onPrimary
                           : caption == r.alternate ? &r.onAlternate
                                                    : nullptr;
    if (!action)
        return {before, L""};
    // With the key refused no key is open: the value reads as missing and writes fail.
    const bool exists = before.exists && !refused;
    bool writes = false;
    bool deletes = false;
    // Worked through for strelki: its primary caption on a present value deletes it, and its
    // alternate on a missing value creates REG_SZ "1". Either caption on the other state does
    // nothing.
    switch (action->kind) {
    case Act::Write: writes = true; break;
    case Act::WriteIfPresent: writes = exists; break;
    case Act::DeleteIfPresent: deletes = exists; break;
    case Act::CreateIfMissing: writes = !exists; break;
    }
    // Only an attempted write on a refused key reports an error. A refused delete cannot arise,
    // because exists is already false; the message uses the click's spelling of the name.
    if (refused && writes) {
        const std::string text = "Failed to set data for '" + r.clickName + "'";
        return {before, std::wstring(text.begin(), text.end())};
    }
    if (writes)
        return {Target(r, action->target), L""};
    if (deletes)
        return {Stored{}, L""};
    return {before, L""};
}

// ---------------------------------------------------------------------------------------------
// Running the program's routines and checking what they leave behind.

const TTweak& Tweak(const Record& r)
{
    // Looks the record up by button name, as the form does; REQUIRE ends the test case if the
    // program has no such tweak.
    const TTweak* tweak = FindTweak(r.button.c_str());
    REQUIRE(tweak != nullptr);
    return *tweak;
}

int Baseline()
{
    // Whatever the process keeps open for good (root keys, the code page, exception handling)
    // is opened once before counting.
    KeyExists(HKLM, "SOFTWARE");
    KeyExists(HKCU, "Software");
    ValueNames(HKLM, "SOFTWARE\\Classes\\lnkfile");
    Peek(HKLM, "SOFTWARE\\Classes\\lnkfile", "IsShortcut");
    try {
        throw ERegistryException(L"warm-up");
    } catch (const Exception&) {
    }
    // Every later probe and click must leave the process at exactly this handle count.
    return OpenHandles();
}

// Counting handles walks the whole system's handle table; a sweep passes kCountLater and
// counts once after many probes, where any key left open would have piled up.
const int kCountLater = -1;

// Runs the program's probe with kBefore as the current caption and collects each message its
// callback gets; afterwards the shared reg pointer must be null again.
ProbeOutcome Probe(const Record& r, int handles)
{
    ProbeOutcome got;
    got.caption = ProbeTweak(Tweak(r), kBefore.c_str(),
                             [&](const std::wstring& message) { got.messages.push_back(message); });
    CHECK(reg == nullptr);
    if (handles != kCountLater)
        CHECK(OpenHandles() == handles);
    return got;
}

// Runs the program's click on the given caption. A returned exception that tests true becomes its
// message, widened byte by byte; no failure gives the empty text that ExpectClick also uses for
// success.
std::wstring Click(const Record& r, const std::wstring& caption, int handles)
{
    const ERegistryException failed = ClickTweak(Tweak(r), caption.c_str());
    const std::wstring error = failed ? std::wstring(failed.Message().begin(), failed.Message().end())
                                      : L"";
    CHECK(reg == nullptr);
    // Clicks are never counted later; each one is checked against the baseline on its own.
    CHECK(OpenHandles() == handles);
    return error;
}

// The state that the record maps to its non-missing caption, so that "read as missing" shows.
Stored NotMissing(const Record& r)
{
    // The first entry off the missing side, or the only entry of a presence row: pages gives
    // REG_DWORD 1, nodob gives REG_SZ "1000", and strelki gives REG_SZ holding just a NUL.
    for (const MapEntry& entry : r.map)
        if (entry.side != r.missing || r.kind == Kind::Presence) {
            if (r.kind == Kind::Dword)
                return {true, REG_DWORD, Dword(static_cast<DWORD>(std::stoul(entry.stored)))};
            return {true, REG_SZ, entry.stored + '\0'};
        }
    // An empty Stored, that is a missing value, when no entry qualifies.
    return {};
}

void Put(const Record& r, const Stored& s)
{
    // Writes and deletes under the click's name; when Open gives no key, nothing is deleted.
    if (s.exists)
        PutValue(r.root, r.path, r.clickName, s.type, s.data);
    else if (Key key = Open(r.root, r.path))
        RegDeleteValueA(key.get(), r.clickName.c_str());
}

std::string Describe(const Stored& s)
{
    if (!s.exists)
        return "missing";
    // Used only in CAPTURE output: "missing", or the type and size, with the bytes in decimal when
    // there are at most 16, e.g. "type 4, 4 bytes: 1 0 0 0" for DWORD 1.
    std::string text = "type " + std::to_string(s.type) + ", " + std::to_string(s.data.size()) +
                       " bytes";
    if (s.data.size() <= 16) {
        text += ":";
        for (unsigned char c : s.data)
            text += " " + std::to_string(c);
    }
    return text;
}

// The keys of the tweak that may not be taken away: the one that holds the whole machine's
// control set could not be missing on any system.
bool MayTakeKeyAway(const Record& r)
{
    // Only nodob's key stays in place; every other key, pages included, is moved aside in the
    // missing-key tests.
    return r.button != "nodob";
}

}  // namespace

TEST_CASE("eighteen records in probe order, found by their buttons")
{
    // The counts must agree before indexing, so ProbeOrder is never read past its end.
    REQUIRE(TweakCount() == kRecords.size());
    for (std::size_t i = 0; i < kRecords.size(); ++i) {
        const TTweak& tweak = *ProbeOrder()[i];
        CAPTURE(kRecords[i].button);
        CHECK(std::string(TweakButton(tweak)) == kRecords[i].button);
        // FindTweak must return the very entry at that position, not an equal copy.
        CHECK(FindTweak(kRecords[i].button.c_str()) == &tweak);
        // The design-time caption of the button is the primary caption.
        CHECK(std::wstring(tweak.primary) == kRecords[i].primary);
        CHECK(std::wstring(tweak.alternate) == kRecords[i].alternate);
        // Distinct captions keep ExpectClick's primary-first choice unambiguous.
        CHECK(std::wstring(tweak.primary) != std::wstring(tweak.alternate));
    }
}

TEST_CASE("probe: mapped values, values out of the map, wrong types, missing and refused keys")
{
    // Taken once; each probe below is held to it.
    const int handles = Baseline();
    struct Case {
        std::string what;
        Stored stored;
        // Which caption each case should show, named by the stored value it maps from rather than
        // by side, since the side differs from row to row.
        enum { ByOne, ByZero, ByFirstText, BySecondText, Unchanged, Fails, Missing, Exists } shows;
    };
    for (const Record& r : kRecords) {
        CAPTURE(r.button);
        std::vector<Case> cases;
        if (r.kind == Kind::Dword) {
            // Values above 255 keep only their low byte, so 256 and 257 read as 0 and 1, and
            // 0xFFFFFF01 reads as 1. Any type but REG_DWORD, or any size but four, fails.
            cases = {
                {"0", {true, REG_DWORD, Dword(0)}, Case::ByZero},
                {"1", {true, REG_DWORD, Dword(1)}, Case::ByOne},
                {"2", {true, REG_DWORD, Dword(2)}, Case::Unchanged},
                {"255", {true, REG_DWORD, Dword(255)}, Case::Unchanged},
                {"256", {true, REG_DWORD, Dword(256)}, Case::ByZero},
                {"257", {true, REG_DWORD, Dword(257)}, Case::ByOne},
                {"FFFFFF01", {true, REG_DWORD, Dword(0xFFFFFF01)}, Case::ByOne},
                {"text 1", {true, REG_SZ, "1\0"s}, Case::Fails},
                {"binary 1", {true, REG_BINARY, Dword(1)}, Case::Fails},
                {"one byte", {true, REG_DWORD, "\x01"s}, Case::Fails},
                {"two bytes", {true, REG_DWORD, "\x00\x01"s}, Case::Fails},
                {"three bytes", {true, REG_DWORD, "\x01\x00\xFF"s}, Case::Fails},
                {"no bytes", {true, REG_DWORD, ""s}, Case::Fails},
                {"eight bytes", {true, REG_DWORD, Dword(1) + Dword(0)}, Case::Fails},
            };
        } else if (r.kind == Kind::String) {
            // String rows have exactly two map entries; the cases are built from the row's own
            // texts, so nodob is tried with "1000" and "20000".
            const std::string& first = r.map[0].stored;
            const std::string& second = r.map[1].stored;
            cases = {
                {"first text", {true, REG_SZ, first + '\0'}, Case::ByFirstText},
                {"second text", {true, REG_SZ, second + '\0'}, Case::BySecondText},
                {"expandable", {true, REG_EXPAND_SZ, second + '\0'}, Case::BySecondText},
                {"without its NUL", {true, REG_SZ, first}, Case::ByFirstText},
                {"text after a NUL", {true, REG_SZ, second + '\0' + "junk\0"s}, Case::BySecondText},
                {"leading zero", {true, REG_SZ, "0" + second + '\0'}, Case::Unchanged},
                {"leading space", {true, REG_SZ, " " + second + '\0'}, Case::Unchanged},
                {"trailing space", {true, REG_SZ, second + " \0"s}, Case::Unchanged},
                {"5000", {true, REG_SZ, "5000\0"s}, Case::Unchanged},
                {"01", {true, REG_SZ, "01\0"s}, Case::Unchanged},
                {" 1", {true, REG_SZ, " 1\0"s}, Case::Unchanged},
                {"2", {true, REG_SZ, "2\0"s}, Case::Unchanged},
                {"empty text", {true, REG_SZ, "\0"s}, Case::Unchanged},
                {"no data", {true, REG_DWORD, ""}, Case::Unchanged},
                {"number 1", {true, REG_DWORD, Dword(1)}, Case::Fails},
                {"binary text", {true, REG_BINARY, second + '\0'}, Case::Fails},
            };
        } else {
            // A presence row shows the present caption for any type and data, even REG_NONE with
            // no bytes.
            cases = {
                {"empty text", {true, REG_SZ, "\0"s}, Case::Exists},
                {"text", {true, REG_SZ, "yes\0"s}, Case::Exists},
                {"number", {true, REG_DWORD, Dword(5)}, Case::Exists},
                {"nothing", {true, REG_NONE, ""}, Case::Exists},
            };
        }
        // Every kind ends with the missing value, which must show the missing side's caption.
        cases.push_back({"missing value", Stored{}, Case::Missing});

        const auto side = [&](const std::string& stored) {
            for (const MapEntry& entry : r.map)
                if (entry.stored == stored)
                    return r.Caption(entry.side);
            // A case naming a stored value the row does not map is a table error; the return only
            // satisfies the lambda's type.
            FAIL("no map entry " << stored);
            return std::wstring();
        };
        // Held across all of this record's cases, which overwrite the value one after another.
        SavedKey saved(r.root, r.path);
        for (const Case& c : cases) {
            CAPTURE(c.what);
            Put(r, c.stored);
            // Names are taken after Put, so the probe can be shown to add or remove no value.
            const std::vector<std::wstring> names = ValueNames(r.root, r.path);
            ProbeOutcome expected{kBefore, {}};
            switch (c.shows) {
            case Case::ByOne: expected.caption = side("1"); break;
            case Case::ByZero: expected.caption = side("0"); break;
            case Case::ByFirstText: expected.caption = side(r.map[0].stored); break;
            case Case::BySecondText: expected.caption = side(r.map[1].stored); break;
            case Case::Unchanged: break;
            case Case::Fails: expected.messages = {r.probeError}; break;
            case Case::Missing: expected.caption = r.Caption(r.missing); break;
            case Case::Exists: expected.caption = r.Caption(r.map[0].side); break;
            }
            // The rules' own function agrees with the case table.
            CHECK(ExpectProbe(r, Peek(r.root, r.path, r.probeName), true) == expected);
            CHECK(Probe(r, handles) == expected);
            // The probe writes nothing.
            CHECK(Peek(r.root, r.path, r.clickName) == c.stored);
            CHECK(ValueNames(r.root, r.path) == names);
        }
    }
}

TEST_CASE("probe: a missing key is created, empty, except the page file's")
{
    const int handles = Baseline();
    for (const Record& r : kRecords) {
        if (!MayTakeKeyAway(r))
            continue;
        CAPTURE(r.button);
        SavedKey saved(r.root, r.path);
        // With the key moved aside, every row shows its missing caption with no message; only
        // pages leaves the key absent afterwards.
        KeyAside aside(r.root, r.path);
        CHECK(Probe(r, handles) == ProbeOutcome{r.Caption(r.missing), {}});
        CHECK(KeyExists(r.root, r.path) == r.probeCreatesKey);
        // Whether created or not, the key must hold no values afterwards.
        CHECK(ValueNames(r.root, r.path).empty());
    }
}

TEST_CASE("probe: a key that refuses full access reads as a missing value, without a message")
{
    const int handles = Baseline();
    for (const Record& r : kRecords) {
        CAPTURE(r.button);
        SavedKey saved(r.root, r.path);
        const Stored stored = NotMissing(r);
        Put(r, stored);
        // The planted value must show a caption other than the missing one, or a refused key could
        // not be told from a missing value.
        REQUIRE(ExpectProbe(r, stored, true).caption != r.Caption(r.missing));
        {
            ReadOnlyKey readOnly(r.root, r.path);
            // Proves that full access is gone before probing.
            REQUIRE_FALSE(Open(r.root, r.path));
            CHECK(Probe(r, handles) == ExpectProbe(r, stored, false));
            // A second probe under the same refusal must give the same outcome, spelt out here
            // without the rules' function.
            CHECK(Probe(r, handles) == ProbeOutcome{r.Caption(r.missing), {}});
        }
        // The refused probes changed nothing stored.
        CHECK(Peek(r.root, r.path, r.clickName) == stored);
        CHECK(Open(r.root, r.path));  // the DACL is back
    }
}

TEST_CASE("click: each caption on a present, a missing value and a missing key")
{
    const int handles = Baseline();
    for (const Record& r : kRecords) {
        CAPTURE(r.button);
        // A present value that neither caption's action would store.
        const Stored present = r.kind == Kind::Dword ? Stored{true, REG_SZ, "keep\0"s}
                                                     : Stored{true, REG_DWORD, Dword(7)};
        // Near misses and foreign text must be ignored: a trailing space, another word and an
        // empty caption.
        const std::wstring neither[] = {r.primary + L" ", L"Karvel", L""};
        std::vector<std::wstring> captions = {r.primary, r.alternate};
        captions.insert(captions.end(), std::begin(neither), std::end(neither));
        SavedKey saved(r.root, r.path);
        for (const Stored& before : {present, Stored{}}) {
            for (const std::wstring& caption : captions) {
                for (bool keyMissing : {false, true}) {
                    // A missing key cannot hold a present value, and nodob's key stays, so the
                    // missing-key variant runs only with a missing value.
                    if (keyMissing && (before.exists || !MayTakeKeyAway(r)))
                        continue;
                    CAPTURE(Describe(before));
                    CAPTURE(caption.size());
                    CAPTURE(keyMissing);
                    Put(r, before);
                    // Held by pointer, so the key is moved aside only in the keyMissing variant,
                    // for the rest of this iteration.
                    std::unique_ptr<KeyAside> aside;
                    if (keyMissing)
                        aside = std::make_unique<KeyAside>(r.root, r.path);
                    // refused is false even with the key moved aside, since the click can still
                    // create and open it.
                    const ClickOutcome expected = ExpectClick(r, caption, before, false);
                    CHECK(Click(r, caption, handles) == expected.error);
                    CHECK(Peek(r.root, r.path, r.clickName) == expected.after);
                    // Every click opens its key with create.
                    CHECK(KeyExists(r.root, r.path));
                    // A created value bears the click's spelling of the name.
                    if (expected.after.exists && !before.exists) {
                        const auto names = ValueNames(r.root, r.path);
                        const std::wstring name(r.clickName.begin(), r.clickName.end());
                        CHECK(std::find(names.begin(), names.end(), name) != names.end());
                    }
                    // The next probe shows what the new registry implies.
                    CHECK(Probe(r, handles) == ExpectProbe(r, expected.after, true));
                }
            }
        }
    }
}

TEST_CASE("click: a key that refuses full access fails to write and changes nothing")
{
    const int handles = Baseline();
    for (const Record& r : kRecords) {
        CAPTURE(r.button);
        SavedKey saved(r.root, r.path);
        // Both a value that maps off the missing side and no value at all, so WriteIfPresent and
        // DeleteIfPresent are seen to do nothing once refusal makes the value read as missing.
        for (const Stored& before : {NotMissing(r), Stored{}}) {
            CAPTURE(Describe(before));
            Put(r, before);
            // Refusal stays in force for all three captions of this state.
            ReadOnlyKey readOnly(r.root, r.path);
            for (const std::wstring& caption : {r.primary, r.alternate, std::wstring(L"Karvel")}) {
                CAPTURE(caption.size());
                const ClickOutcome expected = ExpectClick(r, caption, before, true);
                CHECK(Click(r, caption, handles) == expected.error);
                // Whether the expected error is empty or not, the stored value never changes.
                CHECK(Peek(r.root, r.path, r.clickName) == before);
            }
        }
    }
    // Spelt out once: the message names the value as the click writes it.
    const Record& ntffs = kRecords[5];
    REQUIRE(ntffs.button == "ntffs");
    SavedKey saved(ntffs.root, ntffs.path);
    // The key exists and the value is missing, so the refused step is the primary caption's Write
    // of "0".
    Create(ntffs.root, ntffs.path);
    Put(ntffs, Stored{});
    ReadOnlyKey readOnly(ntffs.root, ntffs.path);
    CHECK(Click(ntffs, ntffs.primary, handles) ==
          L"Failed to set data for 'NtfsDisableLastAccessUpdate'");
}

TEST_CASE("bad input: every type and size of data gives the caption or message the rules imply")
{
    const int handles = Baseline();
    // Every type here is paired with every pattern at sizes 0, 1, 2, 4, 5 and 8, giving 192 inputs
    // before the extra texts.
    const DWORD types[] = {REG_NONE,  REG_SZ,               REG_EXPAND_SZ, REG_BINARY,
                           REG_DWORD, REG_DWORD_BIG_ENDIAN, REG_MULTI_SZ,  REG_QWORD};
    // Data that reads as 257, "1", "20000" and 256, cut to each size.
    const std::string patterns[] = {
        "\x01\x01\x00\x00\x00\x00\x00\x00"s,
        "1\0\0\0\0\0\0\0"s,
        "20000\0\0\0"s,
        "\x00\x01\x00\x00\x00\x00\x00\x00"s,
    };
    std::vector<Stored> inputs;
    for (DWORD type : types)
        for (const std::string& pattern : patterns)
            for (std::size_t size : {0, 1, 2, 4, 5, 8})
                inputs.push_back({true, type, pattern.substr(0, size)});
    for (const char* text : {"1", "0", "1000", "20000", "01"})
        inputs.push_back({true, REG_SZ, text});  // without its NUL
    // 64 KiB inputs: all '1's with no NUL, then texts that end at a NUL after "1" or "1000",
    // padded back to the same size, and an oversized DWORD, which fails for DWORD rows.
    const std::string big(64 * 1024, '1');
    inputs.push_back({true, REG_SZ, big});
    inputs.push_back({true, REG_SZ, "1\0"s + big.substr(2)});
    inputs.push_back({true, REG_EXPAND_SZ, "1000\0"s + big.substr(5)});
    inputs.push_back({true, REG_DWORD, big});

    for (const Record& r : kRecords) {
        CAPTURE(r.button);
        SavedKey saved(r.root, r.path);
        for (const Stored& input : inputs) {
            CAPTURE(Describe(input));
            Put(r, input);
            const std::vector<std::wstring> names = ValueNames(r.root, r.path);
            // Each probe must match the rules and leave the value and its neighbours as they were.
            CHECK(Probe(r, kCountLater) == ExpectProbe(r, input, true));
            CHECK(Peek(r.root, r.path, r.clickName) == input);
            CHECK(ValueNames(r.root, r.path) == names);
        }
        // One count per record, after its 201 probes.
        CHECK(OpenHandles() == handles);
    }
}

// TRegistry against the real registry of the test prefix, in a scratch key under HKCU.
#include <doctest/doctest.h>

#include <cstring>
#include <string>
#include <vector>

#include "registry/Registry.h"
#include "registry/fixtures.h"

using namespace fixtures;
using namespace std::string_literals;

namespace {

// Scratch data lives under the current user's hive; only the root-key test also writes under the
// machine hive, and it removes that copy itself.
const HKEY kRoot = HKEY_CURRENT_USER;
const std::string kScratch = "Software\\KarvelTest";

// A fresh scratch key for each test, removed again at the end; the handle count is taken once
// the root keys have been used, since the registry keeps those open for the process.
struct Scratch {
    // Baseline from OpenHandles(). Tests compare against it once their TRegistry objects are gone,
    // so any key left open shows as a difference.
    int handles;
    Scratch()
    {
        // Removes whatever an earlier, interrupted run may have left, so each test starts with an
        // empty key.
        DeleteTree(kRoot, kScratch);
        // The returned Key is a temporary, so its handle is closed at the end of this statement
        // and is not part of the baseline.
        Create(kRoot, kScratch);
        // Whatever the process keeps open once for good (the root keys, the code page that
        // converts texts for the ANSI functions, exception handling) is counted before the test begins.
        KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE");
        // Writing, reading and deleting one value once makes the process set up what the ANSI
        // value functions keep, before the count is taken.
        PutValue(kRoot, kScratch, "WarmUp", REG_SZ, "1");
        Peek(kRoot, kScratch, "WarmUp");
        RegDeleteValueA(Open(kRoot, kScratch).get(), "WarmUp");
        try {  // the first exception the process raises keeps a handle for good
            throw ERegistryException(L"warm-up");
        } catch (const Exception&) {
        }
        // Taken last, after every warm-up step, so the test's own first use of those paths adds
        // nothing to the count.
        handles = OpenHandles();
    }
    // Scratch is declared first in each test, so this runs after the test's TRegistry objects have
    // been destroyed.
    ~Scratch() { DeleteTree(kRoot, kScratch); }
};

// The message of the error that an operation returned, or "" when it returned none.
std::wstring ErrorOf(const ERegistryException& error)
{
    // An ERegistryException tests true when the operation failed. The message is copied element by
    // element into a wide string so it compares with the texts Message builds.
    return error ? std::wstring(error.Message().begin(), error.Message().end()) : L"";
}

// Success is an exception object that tests false.
bool Ok(const ERegistryException& error)
{
    return !error;
}

// Substitutes name for the first "%s" and widens byte by byte, which keeps ASCII names as they
// are. For example, ("Failed to set data for '%s'", "Text") gives L"Failed to set data for
// 'Text'".
std::wstring Message(const char* pattern, const std::string& name)
{
    std::string text(pattern);
    text.replace(text.find("%s"), 2, name);
    return std::wstring(text.begin(), text.end());
}

// The three error texts TRegistry is expected to give, each naming the value as the caller passed
// it.
std::wstring GetData(const std::string& name) { return Message("Failed to get data for '%s'", name); }
std::wstring DataType(const std::string& name) { return Message("Invalid data type for '%s'", name); }
std::wstring SetData(const std::string& name) { return Message("Failed to set data for '%s'", name); }

// What a read gives: an error message, or else a number or a text.
struct Outcome {
    std::wstring error;
    DWORD number = 0;
    std::string text;
};
Outcome Error(std::wstring message) { return {std::move(message), 0, ""}; }
Outcome Number(DWORD number) { return {L"", number, ""}; }
Outcome Text(std::string text) { return {L"", 0, std::move(text)}; }

// The int result is kept as a DWORD so the expected numbers in the tables can be written unsigned;
// -1 would compare as 0xFFFFFFFF.
Outcome ReadInteger(TRegistry& reg, const std::string& name)
{
    Outcome got;
    int number = 0;
    // number stays 0 when the read fails, but CheckSame ignores it in that case.
    got.error = ErrorOf(reg.ReadInteger(name.c_str(), number));
    got.number = static_cast<DWORD>(number);
    return got;
}

Outcome ReadString(TRegistry& reg, const std::string& name)
{
    Outcome got;
    AnsiString text;
    got.error = ErrorOf(reg.ReadString(name.c_str(), text));
    // Copies the AnsiString's chars one to one, so bytes such as \x01 compare exactly.
    got.text.assign(text.begin(), text.end());
    return got;
}

// When an error is expected, whatever the read left in number or text is not compared.
void CheckSame(const Outcome& got, const Outcome& expected)
{
    CHECK(got.error == expected.error);
    if (expected.error.empty()) {
        CHECK(got.number == expected.number);
        CHECK(got.text == expected.text);
    }
}

struct TypeName {
    DWORD type;
    std::string name;
};
// Eight types. REG_DWORD and the two string types have their own columns in the tables below, and
// the rest share the other columns.
const TypeName kTypes[] = {
    {REG_NONE, "REG_NONE"},           {REG_SZ, "REG_SZ"},
    {REG_EXPAND_SZ, "REG_EXPAND_SZ"}, {REG_BINARY, "REG_BINARY"},
    {REG_DWORD, "REG_DWORD"},         {REG_DWORD_BIG_ENDIAN, "REG_DWORD_BIG_ENDIAN"},
    {REG_MULTI_SZ, "REG_MULTI_SZ"},   {REG_QWORD, "REG_QWORD"},
};

}  // namespace

TEST_CASE("a new registry object has HKEY_CURRENT_USER as its root and no key open")
{
    Scratch scratch;
    TRegistry reg;
    CHECK(reg.RootKey() == HKEY_CURRENT_USER);
    CHECK(reg.CurrentKey() == nullptr);
}

TEST_CASE("ReadInteger and ReadString over every type and size of data")
{
    Scratch scratch;
    // Data that is neither all zero nor a NUL-terminated text, so every size reads differently.
    const std::string pattern = "\x01\x01" "ABCDEF";
    // What each size of that data reads as: ReadInteger of REG_DWORD and of any other type,
    // ReadString of REG_SZ or REG_EXPAND_SZ and of any other type. A number is "#" and its
    // value; an error names its kind; a text is itself.
    struct Row {
        // Only these sizes are tried: 0 to 5, and 8.
        std::size_t size;
        const char* dword;
        const char* otherInteger;
        const char* text;
        const char* otherText;
    };
    // The only number that reads: four bytes 01 01 41 42, read little-endian, give 0x42410101 =
    // 1111556353. Other types fail with the type error up to four bytes and with the get-data
    // error from five bytes on. Texts of a string type hold no NUL, so each row's text is the data
    // itself.
    const Row rows[] = {
        {0, "get data", "data type", "", ""},
        {1, "get data", "data type", "\x01", "data type"},
        {2, "get data", "data type", "\x01\x01", "data type"},
        {3, "get data", "data type", "\x01\x01" "A", "data type"},
        {4, "#1111556353", "data type", "\x01\x01" "AB", "data type"},
        {5, "get data", "get data", "\x01\x01" "ABC", "data type"},
        {8, "get data", "get data", "\x01\x01" "ABCDEF", "data type"},
    };
    // For an empty cell, r[0] is the string's terminating NUL, so "" becomes Text(""): a size-0
    // read of any type is expected to succeed with empty text.
    const auto expect = [](const char* row, const std::string& name) {
        const std::string r = row;
        if (r == "get data") return Error(GetData(name));
        if (r == "data type") return Error(DataType(name));
        if (r[0] == '#') return Number(std::stoul(r.substr(1)));
        return Text(r);
    };
    // Eight types by seven rows gives 56 cases, each rewriting the same value.
    for (const TypeName& t : kTypes) {
        for (const Row& row : rows) {
            const std::string data = pattern.substr(0, row.size);
            const bool dword = t.type == REG_DWORD;
            const bool text = t.type == REG_SZ || t.type == REG_EXPAND_SZ;
            CAPTURE(t.name);
            CAPTURE(row.size);
            // PutValue stores the exact bytes. The Peek check confirms no NUL was appended, so the
            // sizes in the table are what TRegistry sees.
            PutValue(kRoot, kScratch, "Value", t.type, data);
            REQUIRE(Peek(kRoot, kScratch, "Value").data == data);
            {
                TRegistry reg;
                REQUIRE(reg.OpenKey(kScratch.c_str(), false));
                CHECK(reg.ValueExists("Value"));
                const char* integer = dword ? row.dword : row.otherInteger;
                CheckSame(ReadInteger(reg, "Value"), expect(integer, "Value"));
                CheckSame(ReadString(reg, "Value"), expect(text ? row.text : row.otherText, "Value"));
                // The message names the value as the caller spelt it.
                CheckSame(ReadInteger(reg, "VALUE"), expect(integer, "VALUE"));
            }
            // A handle left open by any of the three reads would raise the count.
            CHECK(OpenHandles() == scratch.handles);
        }
    }
}

TEST_CASE("ReadInteger of REG_DWORD data of any size but four fails and leaves the number as it was")
{
    Scratch scratch;
    // Every length but four, both shorter and longer.
    for (std::size_t size : {0, 1, 2, 3, 5}) {
        CAPTURE(size);
        PutValue(kRoot, kScratch, "Short", REG_DWORD, std::string(size, '\x01'));
        TRegistry reg;
        REQUIRE(reg.OpenKey(kScratch.c_str(), false));
        // Sentinel: a failed read must not write to the output, so 7 has to survive.
        int number = 7;
        CHECK(ErrorOf(reg.ReadInteger("Short", number)) == GetData("Short"));
        CHECK(number == 7);
    }
}

TEST_CASE("ReadString reads up to the first NUL and never past the data")
{
    Scratch scratch;
    // 1 << 20 = 1048576 bytes with no NUL among them, so the whole megabyte must come back.
    const std::string megabyte(1 << 20, 'x');
    struct Case {
        std::string what;
        DWORD type;
        std::string data;
        std::string text;
    };
    const Case cases[] = {
        {"with its NUL", REG_SZ, "Karvel\0"s, "Karvel"},
        {"without its NUL", REG_SZ, "Karvel", "Karvel"},
        {"one character without NUL", REG_SZ, "1", "1"},
        {"an inner NUL", REG_SZ, "Kar\0vel\0"s, "Kar"},
        {"only a NUL", REG_SZ, "\0"s, ""},
        {"expandable, left unexpanded", REG_EXPAND_SZ, "%SystemRoot%\0"s, "%SystemRoot%"},
        {"a megabyte without NUL", REG_SZ, megabyte, megabyte},
        {"a megabyte with its NUL", REG_SZ, megabyte + '\0', megabyte},
        {"a megabyte of another type", REG_BINARY, megabyte, ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        PutValue(kRoot, kScratch, "Text", c.type, c.data);
        TRegistry reg;
        REQUIRE(reg.OpenKey(kScratch.c_str(), false));
        // REG_BINARY is the only non-string type here, so it alone expects the type error.
        CheckSame(ReadString(reg, "Text"),
                  c.type == REG_BINARY ? Error(DataType("Text")) : Text(c.text));
    }
    TRegistry reg;
    REQUIRE(reg.OpenKey(kScratch.c_str(), false));
    // A missing value reads as empty text with no error, yet ReadInteger reports the get-data
    // error: the two readers differ on this.
    CHECK(ReadString(reg, "Missing").text.empty());
    CHECK(ReadString(reg, "Missing").error.empty());
    CHECK(ReadInteger(reg, "Missing").error == GetData("Missing"));
}

TEST_CASE("writes replace data and type; ValueExists and DeleteValue")
{
    Scratch scratch;
    TRegistry reg;
    REQUIRE(reg.OpenKey(kScratch.c_str(), false));

    // The value starts as REG_SZ, so the write below must change the type as well as the data.
    PutValue(kRoot, kScratch, "N", REG_SZ, "text\0"s);
    CHECK(Ok(reg.WriteInteger("N", 257)));
    // 257 = 0x101, stored little-endian as the bytes 01 01 00 00.
    CHECK(Peek(kRoot, kScratch, "N") == Stored{true, REG_DWORD, Dword(257)});
    // -1 has all 32 bits set, so it is stored as 0xFFFFFFFF and reads back as -1.
    CHECK(Ok(reg.WriteInteger("N", -1)));
    CHECK(Peek(kRoot, kScratch, "N") == Stored{true, REG_DWORD, Dword(0xFFFFFFFF)});
    int number = 0;
    CHECK(Ok(reg.ReadInteger("N", number)));
    CHECK(number == -1);

    PutValue(kRoot, kScratch, "S", REG_DWORD, Dword(1));
    CHECK(Ok(reg.WriteString("S", "20000")));
    // The stored text includes its terminating NUL, so "20000" takes six bytes.
    CHECK(Peek(kRoot, kScratch, "S") == Stored{true, REG_SZ, "20000\0"s});
    CHECK(Ok(reg.WriteString("S", "")));
    // Even an empty string is stored as one NUL byte, not as zero bytes.
    CHECK(Peek(kRoot, kScratch, "S") == Stored{true, REG_SZ, "\0"s});
    CHECK(Ok(reg.WriteString("New", "1")));
    CHECK(Peek(kRoot, kScratch, "New") == Stored{true, REG_SZ, "1\0"s});

    // Exists whatever the type, even with no data at all.
    PutValue(kRoot, kScratch, "Empty", REG_NONE, "");
    CHECK(reg.ValueExists("Empty"));
    // Value names match regardless of case.
    CHECK(reg.ValueExists("empty"));
    CHECK_FALSE(reg.ValueExists("Missing"));

    CHECK(reg.DeleteValue("Empty"));
    CHECK_FALSE(Peek(kRoot, kScratch, "Empty").exists);
    // A second delete of the same value reports failure.
    CHECK_FALSE(reg.DeleteValue("Empty"));
}

TEST_CASE("OpenKey with and without create")
{
    Scratch scratch;
    struct Case {
        std::string what;
        std::string path;
        bool create;
        bool opens;
    };
    // Without create, a missing key, or a chain with missing levels, fails to open. With create,
    // every missing level of A\B\C is made.
    const Case cases[] = {
        {"existing key, without create", kScratch, false, true},
        {"existing key, with create", kScratch, true, true},
        {"missing key, without create", kScratch + "\\Missing", false, false},
        {"missing key, with create", kScratch + "\\Missing", true, true},
        {"missing chain, without create", kScratch + "\\A\\B\\C", false, false},
        {"missing chain, with create", kScratch + "\\A\\B\\C", true, true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        // Earlier cases create these keys, so they are deleted before each case to make the
        // missing cases start missing again.
        DeleteTree(kRoot, kScratch + "\\Missing");
        DeleteTree(kRoot, kScratch + "\\A");
        {
            TRegistry reg;
            CHECK(reg.OpenKey(c.path.c_str(), c.create) == c.opens);
            CHECK((reg.CurrentKey() != nullptr) == c.opens);
            CHECK(KeyExists(kRoot, c.path) == c.opens);
            if (c.opens) {
                // The write lands in the key just opened, which shows that the current key is that
                // path.
                CHECK(Ok(reg.WriteInteger("Here", 1)));
                CHECK(Peek(kRoot, c.path, "Here").exists);
            }
        }
        CHECK(OpenHandles() == scratch.handles);
    }
}

TEST_CASE("a failed OpenKey leaves the open key open; a new root closes it")
{
    Scratch scratch;
    TRegistry reg;
    REQUIRE(reg.OpenKey(kScratch.c_str(), false));
    const HKEY open = reg.CurrentKey();
    // The failed open must neither drop nor replace the open key: the next write still lands in
    // the scratch key.
    CHECK_FALSE(reg.OpenKey((kScratch + "\\Missing").c_str(), false));
    CHECK(reg.CurrentKey() == open);
    CHECK(Ok(reg.WriteInteger("Still", 7)));
    CHECK(Peek(kRoot, kScratch, "Still") == Stored{true, REG_DWORD, Dword(7)});

    // Changing the root closes the current key, so the handle count is back at the baseline.
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    CHECK(reg.RootKey() == HKEY_LOCAL_MACHINE);
    CHECK(reg.CurrentKey() == nullptr);
    CHECK(OpenHandles() == scratch.handles);
    // No key is open, so the value is not found although it exists.
    CHECK_FALSE(reg.ValueExists("Still"));
    // Paths are now relative to the new root: the same path names the machine's key.
    PutValue(HKEY_LOCAL_MACHINE, kScratch, "Root", REG_SZ, "machine\0"s);
    PutValue(kRoot, kScratch, "Root", REG_SZ, "user\0"s);
    REQUIRE(reg.OpenKey(kScratch.c_str(), false));
    CHECK(ReadString(reg, "Root").text == "machine");
    CHECK_FALSE(reg.ValueExists("Still"));
    // Closes the machine key before its tree is deleted. Scratch cleans only kRoot, so this test
    // removes the machine copy itself.
    reg.CloseKey();
    DeleteTree(HKEY_LOCAL_MACHINE, kScratch);
}

TEST_CASE("after a failed open every operation behaves as with no key")
{
    Scratch scratch;
    const std::string refused = kScratch + "\\Refused";
    // The values are written before the DACL is changed, since afterwards the key grants only
    // KEY_READ.
    PutValue(kRoot, refused, "Value", REG_DWORD, Dword(1));
    PutValue(kRoot, refused, "Text", REG_SZ, "1\0"s);
    // Declared after scratch, so the old DACL is put back before Scratch's destructor deletes the
    // tree.
    ReadOnlyKey readOnly(kRoot, refused);
    REQUIRE(KeyExists(kRoot, refused));  // readable, but not with full access

    struct Case {
        std::string what;
        std::string path;
        bool create;
    };
    // Even with create, an existing key that refuses full access fails to open.
    const Case cases[] = {
        {"refused key, without create", refused, false},
        {"refused key, with create", refused, true},
        {"missing key, without create", kScratch + "\\Missing", false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        {
            TRegistry reg;
            // With no key open, nothing exists or is deleted. ReadString gives empty text with no
            // error, and ReadInteger and both writes report their errors.
            CHECK_FALSE(reg.OpenKey(c.path.c_str(), c.create));
            CHECK(reg.CurrentKey() == nullptr);
            CHECK_FALSE(reg.ValueExists("Value"));
            CHECK_FALSE(reg.DeleteValue("Value"));
            CHECK(ReadString(reg, "Text").text.empty());
            CHECK(ReadString(reg, "Text").error.empty());
            CHECK(ReadInteger(reg, "Value").error == GetData("Value"));
            CHECK(ErrorOf(reg.WriteInteger("Value", 0)) == SetData("Value"));
            CHECK(ErrorOf(reg.WriteString("Text", "0")) == SetData("Text"));
        }
        CHECK(OpenHandles() == scratch.handles);
        // The refused key's values are unchanged, and no failed open created the missing key.
        CHECK(Peek(kRoot, refused, "Value") == Stored{true, REG_DWORD, Dword(1)});
        CHECK(Peek(kRoot, refused, "Text") == Stored{true, REG_SZ, "1\0"s});
        CHECK_FALSE(KeyExists(kRoot, kScratch + "\\Missing"));
    }
}

TEST_CASE("no key stays open after release, whichever way the object was used")
{
    Scratch scratch;
    PutValue(kRoot, kScratch, "Number", REG_DWORD, Dword(1));
    PutValue(kRoot, kScratch, "Text", REG_SZ, "1\0"s);
    PutValue(kRoot, kScratch, "Odd", REG_BINARY, "12");
    // Fifty rounds of every operation, successful and failing, so even one handle kept per use
    // would show as a large difference.
    for (int round = 0; round < 50; ++round) {
        TRegistry reg;
        // Alternates between opening with and without create.
        reg.OpenKey(kScratch.c_str(), round % 2 == 0);
        reg.OpenKey((kScratch + "\\Sub").c_str(), true);  // a second open replaces the first
        reg.OpenKey(kScratch.c_str(), false);
        reg.ValueExists("Number");
        ReadInteger(reg, "Number");
        ReadString(reg, "Text");
        ReadInteger(reg, "Text");
        ReadInteger(reg, "Odd");
        ReadString(reg, "Odd");
        ReadInteger(reg, "Missing");
        CHECK(Ok(reg.WriteInteger("Number", round)));
        CHECK(Ok(reg.WriteString("Text", "1")));
        reg.DeleteValue("Missing");
        // Every third round changes the root before destruction, so closing through SetRootKey and
        // through the destructor are both covered.
        if (round % 3 == 0)
            reg.SetRootKey(HKEY_LOCAL_MACHINE);
    }
    // Objects whose only open failed, then read and write with no key.
    for (int round = 0; round < 50; ++round) {
        TRegistry reg;
        reg.OpenKey((kScratch + "\\Missing").c_str(), false);
        ReadInteger(reg, "Number");
        ErrorOf(reg.WriteString("Text", "1"));
    }
    CHECK(OpenHandles() == scratch.handles);
    // And the measure is real: one object with an open key holds exactly one more handle.
    TRegistry reg;
    REQUIRE(reg.OpenKey(kScratch.c_str(), false));
    CHECK(OpenHandles() == scratch.handles + 1);
}

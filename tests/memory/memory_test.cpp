// Memory that cannot be had ends the program with its message, never with a half-made result,
// and with one message only.
#include <doctest/doctest.h>

#include "driver.h"

using namespace e2e;

namespace {

// The first error box of the program under test (--karvel), checked.
HWND OutOfMemoryBox(Karvel& program)
{
    HWND box = nullptr;
    WaitFor([&] { return (box = program.VisibleBox()) != nullptr || !program.Running(); });
    REQUIRE_MESSAGE(box, "the program ended without a word, exit code " << program.ExitCode());
    CheckProgramBox(box, L"Out of memory.", Icon::Shown);
    return box;
}

}  // namespace

TEST_SUITE("memory") {

TEST_CASE("a string that cannot grow ends the program with an error box and a failure code")
{
    Karvel program;
    PressOk(OutOfMemoryBox(program));
    REQUIRE(program.WaitExit());
    CHECK(program.ExitCode() == DWORD(ERROR_NOT_ENOUGH_MEMORY));
}

TEST_CASE("a paint that needs memory while the error box shows ends the program, with no second box")
{
    Karvel program;
    HWND first = OutOfMemoryBox(program);
    HWND painting = nullptr;
    for (HWND w : program.TopWindows())
        if (ClassOf(w) == L"KarvelPaintsWithMemory") painting = w;
    REQUIRE(painting);
    REQUIRE(IsWindowVisible(painting));
    RedrawWindow(painting, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);

    // Any box of the program's besides the first, until the program ends.
    HWND second = nullptr;
    WaitFor([&] {
        for (HWND w : program.TopWindows())
            if (w != first && IsWindowVisible(w) && !ReadBox(w).buttons.empty()) second = w;
        return second || !program.Running();
    });
    CHECK_MESSAGE(!second, "a second box: " << Utf8(ReadBox(second).text));
    REQUIRE(program.WaitExit());
    CHECK(program.ExitCode() == DWORD(ERROR_NOT_ENOUGH_MEMORY));
}

}  // TEST_SUITE

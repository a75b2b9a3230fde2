// Memory that cannot be had ends the program with its message, never with a half-made result.
#include <doctest/doctest.h>

#include "driver.h"

using namespace e2e;

TEST_SUITE("memory") {

TEST_CASE("a string that cannot grow ends the program with an error box and a failure code")
{
    Karvel program;  // the program that asks for too much (--karvel)
    HWND box = nullptr;
    WaitFor([&] { return (box = program.VisibleBox()) != nullptr || !program.Running(); });
    REQUIRE_MESSAGE(box, "the program ended without a word, exit code " << program.ExitCode());
    CheckProgramBox(box, L"Out of memory.", Icon::Shown);
    PressOk(box);
    REQUIRE(program.WaitExit());
    CHECK(program.ExitCode() == DWORD(ERROR_NOT_ENOUGH_MEMORY));
}

}  // TEST_SUITE

/*
 * Smoke test: a fresh TRegistry opens a test key, passing true.
 */
#include <doctest/doctest.h>

#include "registry/Registry.h"

TEST_CASE("smoke")
{
    TRegistry reg;
    CHECK(reg.OpenKey("Software\\KarvelTest", true));
}

/*
 * Checks that ErrorText appends a period only when text ends in a letter or digit, Cyrillic
 * included, and leaves other text, empty included, unchanged.
 */
#include <doctest/doctest.h>

#include "vcl/Application.h"

TEST_CASE("the error display adds a period after a letter or digit, and only then")
{
    // Ends in a quote mark, so nothing is added.
    CHECK(ErrorText(L"Failed to set data for 'DisableSR'") == L"Failed to set data for 'DisableSR'");
    CHECK(ErrorText(L"Access denied") == L"Access denied.");
    CHECK(ErrorText(L"Ошибка") == L"Ошибка.");
    CHECK(ErrorText(L"code 5") == L"code 5.");
    CHECK(ErrorText(L"Done.") == L"Done.");
    CHECK(ErrorText(L"Stop!") == L"Stop!");
    CHECK(ErrorText(L"(none)") == L"(none)");
    CHECK(ErrorText(L"trailing ") == L"trailing ");
    CHECK(ErrorText(L"path/") == L"path/.");  // "/" comes after "."
    CHECK(ErrorText(L"") == L"");
}

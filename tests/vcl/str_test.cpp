// Appending to a string what lies inside the string itself: the growth may move the text, and
// what is appended must be read from where it is then.
#include <doctest/doctest.h>

#include <string>

#include "vcl/Str.h"

namespace {
// A text of `length` characters that differ from their neighbours.
template <class C>
std::basic_string<C> Pattern(size_t length)
{
    std::basic_string<C> text;
    for (size_t i = 0; i < length; ++i)
        text += static_cast<C>('a' + i % 26);
    return text;
}

template <class C>
void CheckSelfAppends(size_t length)
{
    CAPTURE(length);
    const std::basic_string<C> text = Pattern<C>(length);
    using S = TStr<C>;
    {
        S s(text.c_str());
        s += s;
        CHECK(std::basic_string<C>(s.c_str(), s.size()) == text + text);
    }
    {
        S s(text.c_str());
        s += s.c_str();
        CHECK(std::basic_string<C>(s.c_str(), s.size()) == text + text);
    }
    {
        // Its second half, the end of the string included.
        S s(text.c_str());
        s += s.c_str() + length / 2;
        CHECK(std::basic_string<C>(s.c_str(), s.size()) == text + text.substr(length / 2));
    }
    {
        // Grown again and again, each time from itself.
        S s(text.c_str());
        std::basic_string<C> expected = text;
        for (int i = 0; i < 4; ++i) {
            s += s;
            expected += expected;
        }
        CHECK(std::basic_string<C>(s.c_str(), s.size()) == expected);
    }
}
}  // namespace

TEST_CASE("a string appends its own text, whole or in part, as it was before the append")
{
    // Short texts live among the heap's small blocks; the long one in a mapping of its own,
    // which the heap gives back to the system when it moves.
    for (size_t length : {1u, 7u, 40u, 1000u, 600000u}) {
        CheckSelfAppends<char>(length);
        CheckSelfAppends<wchar_t>(length);
    }
}

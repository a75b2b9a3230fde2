// The driver's entry: takes --karvel=PATH (the program under test) and hands the rest to doctest.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "driver.h"

int main(int argc, char** argv)
{
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (!std::strncmp(argv[i], "--karvel=", 9))
            e2e::SetProgramPath(argv[i] + 9);
        else
            rest.push_back(argv[i]);
    }
    if (!e2e::UseOwnDesktop()) {
        std::fprintf(stderr, "cannot make the driver's desktop\n");
        return 2;
    }
    doctest::Context context(int(rest.size()), rest.data());
    return context.run();
}

// Karvel stays healthy however long it runs: after a warm-up, clicking a tweak button hundreds of
// times and opening and closing the About dialog leave the handle count, the private memory and
// the GDI and USER object counts where they were, within a small fixed band.
#include <doctest/doctest.h>

#include "karvel_data.h"
#include "usage.h"

namespace {

// What may come and go without a leak: a few handles and objects that Wine's own libraries open
// lazily, and heap that its allocator keeps (a run grows by some 16 KiB). A leak of one key or
// one GDI object per click grows by the number of clicks (here 300), one per opening by 20.
constexpr long kHandleBand = 8;
constexpr long kObjectBand = 8;
constexpr long long kMemoryBand = 256 * 1024;

constexpr const char* kButton = "uus";  // a tweak under HKEY_CURRENT_USER
constexpr int kClicks = 300;
constexpr int kAbouts = 20;

long Grown(DWORD before, DWORD after) { return long(after) - long(before); }

}  // namespace

TEST_CASE("handles, memory, GDI and USER objects do not grow with use")
{
    e2e::StoreCaptions(false);  // every value readable: no message at start
    e2e::Karvel karvel;
    REQUIRE_MESSAGE(karvel.WaitMainWindowVisible(), "the main window did not show");
    usage::Settle(karvel);

    // Warm-up: first uses load code and fill caches once.
    REQUIRE(usage::Clicks(karvel, kButton, 50) == 50);
    REQUIRE_MESSAGE(usage::Abouts(karvel, 5) == 5, "the About dialog did not open and close");
    usage::Settle(karvel);
    const usage::Sample before = usage::Read(karvel.Pid());
    REQUIRE_MESSAGE(before.handles > 0, "the handle count of the program cannot be read");
    REQUIRE_MESSAGE(before.privateBytes > 0, "the private memory of the program cannot be read");
    REQUIRE_MESSAGE(before.gdi > 0, "the GDI objects of the program cannot be counted");
    REQUIRE_MESSAGE(before.user > 0, "the USER objects of the program cannot be counted");

    for (int half = 0; half < 2; ++half) {
        REQUIRE(usage::Clicks(karvel, kButton, kClicks / 2) == kClicks / 2);
        REQUIRE(usage::Abouts(karvel, kAbouts / 2) == kAbouts / 2);
        usage::Settle(karvel);
        MESSAGE((half ? "after:  " : "middle: ") << usage::Describe(usage::Read(karvel.Pid())));
    }
    const usage::Sample after = usage::Read(karvel.Pid());
    MESSAGE("before: " << usage::Describe(before));

    CHECK(Grown(before.handles, after.handles) <= kHandleBand);
    CHECK(Grown(before.gdi, after.gdi) <= kObjectBand);
    CHECK(Grown(before.user, after.user) <= kObjectBand);
    CHECK((long long)after.privateBytes - (long long)before.privateBytes <= kMemoryBand);

    PostMessageW(karvel.MainWindow(), WM_CLOSE, 0, 0);
    CHECK(karvel.WaitExit());
}

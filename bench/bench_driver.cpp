// The benchmark driver: start-up latency (Karvel, the floor and the reference in turn), private
// memory after start, and the long endurance run. Each suite prints its figures beside their goals.
// Settings come from the environment: KARVEL_REFERENCE and KARVEL_FLOOR (the reference and the
// floor .exe, Unix or DOS paths), BENCH_PAIRS (start-ups of each, default 20), BENCH_CLICKS
// (10000), BENCH_ABOUTS (500).
#include <windows.h>

#include <doctest/doctest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "karvel_data.h"
#include "usage.h"
#include "timing.h"

namespace {

int Setting(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::wstring KarvelPath() { return e2e::ProgramPath(); }

// A program named by an environment variable (KARVEL_REFERENCE, KARVEL_FLOOR), as a Windows path.
std::wstring PathFromEnvironment(const char* name)
{
    const char* ref = std::getenv(name);
    REQUIRE_MESSAGE(ref, "set ", name, " to the program it names");
    const std::wstring karvel = e2e::ProgramPath();
    const std::string saved = e2e::Utf8(karvel);
    e2e::SetProgramPath(ref);
    std::wstring path = e2e::ProgramPath();
    e2e::SetProgramPath(saved);
    return path;
}

std::wstring ReferencePath() { return PathFromEnvironment("KARVEL_REFERENCE"); }
std::wstring FloorPath() { return PathFromEnvironment("KARVEL_FLOOR"); }

// Every tweak value exists and reads as its first caption: a start shows no message.
void StoreEveryValue()
{
    for (const e2e::TweakRow& t : e2e::Tweaks()) {
        e2e::Value v = e2e::StoredFor(t, t.primary);
        if (!v.exists) v = e2e::StoredFor(t, t.alternate);
        e2e::WriteValue(t.root, t.path, t.value, v);
    }
}

// One program started on the driver's own desktop, with its process handle.
struct Started {
    PROCESS_INFORMATION pi{};
    HWND main = nullptr;
    double seconds = 0;  // from before CreateProcess to a visible, answering main window
};

HWND VisibleMain(DWORD pid)
{
    struct Walk {
        DWORD pid;
        HWND found;
    } walk{pid, nullptr};
    EnumWindows(
        [](HWND w, LPARAM p) CALLBACK -> BOOL {
            auto* walk = reinterpret_cast<Walk*>(p);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            wchar_t text[64] = {};
            if (owner == walk->pid && IsWindowVisible(w) && GetWindowTextW(w, text, 64) &&
                lstrcmpW(text, e2e::kMainCaption) == 0) {
                walk->found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return walk.found;
}

Started Start(const std::wstring& path)
{
    wchar_t desk[128] = {};
    GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, desk, sizeof desk,
                              nullptr);
    std::wstring desktop = std::wstring(L"WinSta0\\") + desk;
    std::wstring cmd = L"\"" + path + L"\"";
    std::wstring dir = path.substr(0, path.find_last_of(L'\\'));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.lpDesktop = desktop.data();
    Started s;
    const double t0 = Now();
    REQUIRE(CreateProcessW(path.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           dir.c_str(), &si, &s.pi));
    WaitForInputIdle(s.pi.hProcess, 60000);
    const DWORD start = GetTickCount();
    while (!(s.main = VisibleMain(s.pi.dwProcessId)) && GetTickCount() - start < 60000) Sleep(1);
    REQUIRE_MESSAGE(s.main, "the main window did not show");
    DWORD_PTR r = 0;
    SendMessageTimeoutW(s.main, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &r);
    s.seconds = Now() - t0;
    return s;
}

void Stop(Started& s)
{
    PostMessageW(s.main, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(s.pi.hProcess, 20000) != WAIT_OBJECT_0) {
        TerminateProcess(s.pi.hProcess, 1);
        WaitForSingleObject(s.pi.hProcess, 20000);
        FAIL("the program did not end when its window was closed");
    }
    CloseHandle(s.pi.hThread);
    CloseHandle(s.pi.hProcess);
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// Starts the programs in turn, round after round, so that starts compared are made moments
// apart; first one start of each, not counted (Wine maps the libraries the first time). Returns
// each program's start-up times, in milliseconds, by round.
std::vector<std::vector<double>> StartInTurn(const std::vector<std::wstring>& programs, int rounds)
{
    for (const auto& p : programs) {
        Started s = Start(p);
        Stop(s);
    }
    std::vector<std::vector<double>> ms(programs.size());
    for (int i = 0; i < rounds; ++i)
        for (size_t j = 0; j < programs.size(); ++j) {
            Started s = Start(programs[j]);
            if (j == 0)
                REQUIRE_MESSAGE(GetWindowTextLengthW(s.main) > 0, "no main window");
            Stop(s);
            ms[j].push_back(s.seconds * 1000);
        }
    return ms;
}

// Round by round: a / b, or a - b.
std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> out;
    for (size_t i = 0; i < a.size(); ++i) out.push_back(a[i] / b[i]);
    return out;
}
std::vector<double> Differences(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> out;
    for (size_t i = 0; i < a.size(); ++i) out.push_back(a[i] - b[i]);
    return out;
}

}  // namespace

TEST_CASE("startup" * doctest::test_suite("startup"))
{
    StoreEveryValue();
    const std::wstring karvel = KarvelPath(), floor = FloorPath(), reference = ReferencePath();
    const int rounds = Setting("BENCH_PAIRS", 20);
    const auto ms = StartInTurn({karvel, floor, reference}, rounds);
    const auto& k = ms[0];
    const auto& f = ms[1];
    const auto& r = ms[2];
    const std::vector<double> toFloor = Ratios(k, f), toReference = Ratios(k, r);
    const auto line = [](const char* name, const std::vector<double>& v) {
        std::printf("startup: %-10s median %7.1f ms  (min %.1f, max %.1f)\n", name, Median(v),
                    *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    };
    std::printf("startup: %d rounds, Karvel, the floor and the reference in turn (A B C A B C ...)\n",
                rounds);
    line("Karvel", k);
    line("floor", f);
    line("reference", r);
    std::printf("startup: median of pairwise ratios Karvel / floor %.3f\n", Median(toFloor));
    std::printf("startup: median of pairwise ratios Karvel / reference %.3f\n", Median(toReference));
    // The fastest start of each is the least disturbed by whatever else the machine runs.
    std::printf("startup: (for comparison: fastest Karvel / fastest floor %.3f)\n",
                *std::min_element(k.begin(), k.end()) / *std::min_element(f.begin(), f.end()));
}

// What the start's DLL search costs: Karvel as shipped (here SetDefaultDllDirectories), Karvel
// built to take the preload of systems without that call, and Karvel built with neither, in turn.
TEST_CASE("dllsearch" * doctest::test_suite("dllsearch"))
{
    StoreEveryValue();
    const std::wstring karvel = KarvelPath(), preload = PathFromEnvironment("KARVEL_PRELOAD"),
                       none = PathFromEnvironment("KARVEL_NONE");
    const int rounds = Setting("BENCH_PAIRS", 20);
    const auto ms = StartInTurn({karvel, preload, none}, rounds);
    const auto& k = ms[0];
    const auto& p = ms[1];
    const auto& n = ms[2];
    std::printf("dllsearch: %d rounds, Karvel, Karvel with the preload, Karvel with neither in turn\n",
                rounds);
    std::printf("dllsearch: Karvel (SetDefaultDllDirectories) median %7.1f ms, %.3f x neither, "
                "%+.1f ms\n", Median(k), Median(Ratios(k, n)), Median(Differences(k, n)));
    std::printf("dllsearch: Karvel with the preload          median %7.1f ms, %.3f x neither, "
                "%+.1f ms\n", Median(p), Median(Ratios(p, n)), Median(Differences(p, n)));
    std::printf("dllsearch: Karvel with neither              median %7.1f ms\n", Median(n));
}

TEST_CASE("memory" * doctest::test_suite("memory"))
{
    StoreEveryValue();
    const std::wstring reference = ReferencePath();
    std::vector<double> k, r;
    for (int i = 0; i < 5; ++i) {
        {
            e2e::Karvel a;
            REQUIRE_MESSAGE(a.WaitMainWindowVisible(), "the main window did not show");
            usage::Settle(a);
            k.push_back(double(usage::Read(a.Pid()).privateBytes) / 1024);
            PostMessageW(a.MainWindow(), WM_CLOSE, 0, 0);
            CHECK(a.WaitExit());
        }
        Started b = Start(reference);
        r.push_back(double(usage::Read(b.pi.dwProcessId).privateBytes) / 1024);
        Stop(b);
    }
    const double q = Median(k) / Median(r);
    std::printf("memory: private memory after start (median of 5)\n");
    std::printf("memory: Karvel     %8.0f KiB\n", Median(k));
    std::printf("memory: reference  %8.0f KiB\n", Median(r));
    std::printf("memory: ratio Karvel / reference %.3f   goal <= 1.10  %s\n", q, Verdict(q <= 1.10));
}

TEST_CASE("endurance" * doctest::test_suite("endurance"))
{
    const int clicks = Setting("BENCH_CLICKS", 10000), abouts = Setting("BENCH_ABOUTS", 500);
    e2e::Karvel karvel;
    REQUIRE_MESSAGE(karvel.WaitMainWindowVisible(), "the main window did not show");
    usage::Settle(karvel);
    const usage::Sample start = usage::Read(karvel.Pid());
    // Warm-up: 1% of the clicks and of the openings.
    usage::Clicks(karvel, "uus", clicks / 100);
    const bool about = usage::Abouts(karvel, std::max(1, abouts / 100)) > 0;
    REQUIRE_MESSAGE(about, "the About button opened no dialog");
    usage::Settle(karvel);
    const usage::Sample before = usage::Read(karvel.Pid());
    std::vector<usage::Sample> samples;
    int clicked = 0, opened = 0;
    const double t0 = Now();
    for (int half = 0; half < 2; ++half) {
        clicked += usage::Clicks(karvel, "uus", clicks / 2);
        opened += usage::Abouts(karvel, abouts / 2);
        usage::Settle(karvel);
        samples.push_back(usage::Read(karvel.Pid()));
    }
    const double seconds = Now() - t0;
    const usage::Sample& middle = samples[0];
    const usage::Sample& after = samples[1];
    std::printf("endurance: %d clicks on \"uus\" and %d About openings in %.0f s\n", clicked,
                opened, seconds);
    std::printf("endurance: at start     %s\n", usage::Describe(start).c_str());
    std::printf("endurance: after warm-up %s\n", usage::Describe(before).c_str());
    std::printf("endurance: middle       %s\n", usage::Describe(middle).c_str());
    std::printf("endurance: after        %s\n", usage::Describe(after).c_str());
    const long dh = long(after.handles) - long(before.handles);
    const long dg = long(after.gdi) - long(before.gdi);
    const long du = long(after.user) - long(before.user);
    const long dm = long((long long)(after.privateBytes) - (long long)(before.privateBytes)) / 1024;
    // Growth counts only over the whole use: every click and opening made.
    const bool flat = clicked == clicks / 2 * 2 && opened == abouts / 2 * 2 && dh <= 8 &&
                      dg <= 8 && du <= 8 && dm <= 256;
    std::printf("endurance: growth after warm-up: handles %+ld, GDI %+ld, USER %+ld, private %+ld KiB\n",
                dh, dg, du, dm);
    std::printf("endurance: goal no growth after warm-up (band: 8 handles, 8 GDI, 8 USER, "
                "256 KiB)  %s\n", Verdict(flat));
    PostMessageW(karvel.MainWindow(), WM_CLOSE, 0, 0);
    CHECK(karvel.WaitExit());
}

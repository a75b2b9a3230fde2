#include "usage.h"

#include <psapi.h>
#include <winternl.h>

#include <cstdio>
#include <vector>

#include "karvel_data.h"

namespace usage {

namespace {

const wchar_t* const kAboutCaption = L"О программе";

// Polls quickly: thousands of round trips, each as short as the program allows.
template <class F> bool Until(F done, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        if (done()) return true;
        if (GetTickCount() - start > ms) return false;
        Sleep(1);
    }
}

HWND VisibleAbout(const e2e::Karvel& karvel)
{
    for (HWND w : karvel.TopWindows()) {
        wchar_t text[64] = {};
        GetWindowTextW(w, text, 64);
        if (IsWindowVisible(w) && lstrcmpW(text, kAboutCaption) == 0) return w;
    }
    return nullptr;
}

// Wine (8.0) answers GetProcessHandleCount, GetGuiResources and PrivateUsage with 0. What it
// does keep is counted instead: the system's handle table, the process's own GDI handle table
// (the PEB points to it, as on Windows) and its windows; its commit charge is PagefileUsage.

// One entry of the system handle table (SystemHandleInformation).
struct HandleEntry {
    ULONG pid;
    UCHAR type, flags;
    USHORT value;
    PVOID object;
    ACCESS_MASK access;
};

DWORD HandlesInSystemTable(DWORD pid)
{
    std::vector<BYTE> buffer(1 << 20);
    NTSTATUS status;
    ULONG got = 0;
    while ((status = NtQuerySystemInformation(SYSTEM_INFORMATION_CLASS(16), buffer.data(),
                                              ULONG(buffer.size()), &got)) ==
           NTSTATUS(0xC0000004L))  // STATUS_INFO_LENGTH_MISMATCH
        buffer.resize(buffer.size() * 2);
    if (status != 0) return 0;
    const ULONG count = *reinterpret_cast<ULONG*>(buffer.data());
    const auto* entries = reinterpret_cast<const HandleEntry*>(buffer.data() + sizeof(ULONG_PTR));
    DWORD n = 0;
    for (ULONG i = 0; i < count; ++i) n += entries[i].pid == pid;
    return n;
}

// The GDI objects in the process's handle table: 24-byte entries (x64); the byte at offset 12
// holds the object type (low 7 bits, 0 for a free entry) and the stock flag (high bit).
DWORD GdiObjectsInTable(HANDLE process)
{
#ifdef _WIN64
    const SIZE_T tableOffset = 0xF8, entrySize = 24, entries = 0x10000;
#else
    const SIZE_T tableOffset = 0x94, entrySize = 16, entries = 0x10000;
#endif
    PROCESS_BASIC_INFORMATION info{};
    ULONG got = 0;
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &info, sizeof info, &got) != 0)
        return 0;
    ULONG_PTR table = 0;
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, reinterpret_cast<BYTE*>(info.PebBaseAddress) + tableOffset,
                           &table, sizeof table, &read) || !table)
        return 0;
    // Entries are handed out from the start of the table: reading stops at the first run of
    // entries never used (all zero), so that the reading itself brings no more pages in.
    std::vector<BYTE> chunk(entrySize * 256);
    DWORD n = 0;
    for (SIZE_T first = 0; first < entries; first += 256) {
        if (!ReadProcessMemory(process, reinterpret_cast<BYTE*>(table) + first * entrySize,
                               chunk.data(), chunk.size(), &read))
            break;
        bool unused = true;
        for (SIZE_T i = 0; i < 256; ++i) {
            const BYTE type = chunk[i * entrySize + 12];
            n += (type & 0x7F) && !(type & 0x80);
            for (SIZE_T b = 0; b < entrySize && unused; ++b) unused = chunk[i * entrySize + b] == 0;
        }
        if (unused) break;
    }
    return n;
}

// The process's windows, top-level and child (EnumChildWindows walks every level): the USER
// objects that Wine lets a driver see.
DWORD WindowsOf(DWORD pid)
{
    struct Walk {
        DWORD pid, count;
    } walk{pid, 0};
    EnumWindows(
        [](HWND w, LPARAM p) CALLBACK -> BOOL {
            auto* walk = reinterpret_cast<Walk*>(p);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == walk->pid) {
                ++walk->count;
                DWORD children = 0;
                EnumChildWindows(w, [](HWND, LPARAM c) CALLBACK -> BOOL {
                    ++*reinterpret_cast<DWORD*>(c);
                    return TRUE;
                }, reinterpret_cast<LPARAM>(&children));
                walk->count += children;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return walk.count;
}

}  // namespace

Sample Read(DWORD pid)
{
    Sample s;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!process) return s;
    if (!GetProcessHandleCount(process, &s.handles) || s.handles == 0) {
        s.handles = HandlesInSystemTable(pid);
        s.counted = true;
    }
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof pmc;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof pmc))
        s.privateBytes = pmc.PrivateUsage ? pmc.PrivateUsage : pmc.PagefileUsage;
    s.gdi = GetGuiResources(process, GR_GDIOBJECTS);
    s.user = GetGuiResources(process, GR_USEROBJECTS);
    if (s.gdi == 0 && s.user == 0) {
        s.gdi = GdiObjectsInTable(process);
        s.user = WindowsOf(pid);
        s.counted = true;
    }
    CloseHandle(process);
    return s;
}

std::string Describe(const Sample& s)
{
    char line[160];
    std::snprintf(line, sizeof line, s.counted ? "handles %lu, private %lu KiB, GDI %lu, windows %lu"
                                               : "handles %lu, private %lu KiB, GDI %lu, USER %lu",
                  static_cast<unsigned long>(s.handles),
                  static_cast<unsigned long>(s.privateBytes / 1024),
                  static_cast<unsigned long>(s.gdi), static_cast<unsigned long>(s.user));
    return line;
}

void Settle(const e2e::Karvel& karvel)
{
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, karvel.Pid());
    if (process) {
        WaitForInputIdle(process, e2e::kWait);
        CloseHandle(process);
    }
    if (HWND main = karvel.MainWindow()) {
        DWORD_PTR r = 0;
        SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, e2e::kWait, &r);
    }
}

int Clicks(const e2e::Karvel& karvel, const char* button, int times)
{
    HWND control = karvel.Control(button);
    int handled = 0;
    for (int i = 0; i < times; ++i) {
        DWORD_PTR r = 0;
        if (SendMessageTimeoutW(control, BM_CLICK, 0, 0, SMTO_NORMAL, e2e::kWait, &r)) ++handled;
    }
    return handled;
}

int Abouts(const e2e::Karvel& karvel, int times)
{
    HWND button = karvel.Control("abst");
    HWND main = karvel.MainWindow();
    int shown = 0;
    for (int i = 0; i < times; ++i) {
        // Posted: the click runs the dialog's modal loop and returns only when it closes.
        PostMessageW(button, BM_CLICK, 0, 0);
        HWND about = nullptr;
        if (!Until([&] { return (about = VisibleAbout(karvel)) != nullptr; }, e2e::kWait))
            break;
        ++shown;
        HWND ok = e2e::ChildByText(about, L"OK");
        PostMessageW(ok ? ok : about, ok ? BM_CLICK : WM_CLOSE, 0, 0);
        if (!Until([&] { return !IsWindow(about) || !IsWindowVisible(about); }, e2e::kWait)) break;
        Until([&] { return IsWindowEnabled(main) != FALSE; }, e2e::kWait);
        Settle(karvel);
    }
    return shown;
}

}  // namespace usage

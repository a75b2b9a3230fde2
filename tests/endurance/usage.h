#pragma once
// Long use of a running Karvel, as a person's clicks would come, and what the process holds:
// handles, private memory, GDI and USER objects. Shared by the endurance test and the benchmark.
#include <windows.h>

#include <string>

#include "driver.h"

namespace usage {

struct Sample {
    DWORD handles = 0;       // GetProcessHandleCount
    SIZE_T privateBytes = 0; // PROCESS_MEMORY_COUNTERS_EX::PrivateUsage
    DWORD gdi = 0;           // GetGuiResources(GR_GDIOBJECTS); 0 where the platform reports none
    DWORD user = 0;          // GetGuiResources(GR_USEROBJECTS)
    // Where the platform reports none of these (Wine), they are counted from its tables:
    // handles in the system handle table, GDI objects in the process's GDI handle table, and
    // the process's windows for its USER objects.
    bool counted = false;
};

Sample Read(DWORD pid);
std::string Describe(const Sample& s);

// Clicks a button of the main form `times` times, each sent (BM_CLICK) and handled before the
// next. Returns how many the program handled.
int Clicks(const e2e::Karvel& karvel, const char* button, int times);

// Opens the About dialog with its button and closes it with the dialog's OK button, `times`
// times. Returns how many times the dialog showed: it stops at the first opening that shows none.
int Abouts(const e2e::Karvel& karvel, int times);

// Waits until the program's message queue is idle (its windows answer and no input waits).
void Settle(const e2e::Karvel& karvel);

}  // namespace usage

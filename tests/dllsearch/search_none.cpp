// Karvel for the tests and the bench: its start leaves the DLL search as Windows has it. The
// downloads test must fail on it; the bench measures the cost of either way from it.
#include "rt/DllSearch.h"

void KeepDllSearchInSystemFolder() {}

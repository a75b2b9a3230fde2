// Karvel for the tests and the bench: its start always takes the way of the systems that lack
// SetDefaultDllDirectories (the preload), so that it can be tried and timed here, where the
// system has the call.
#include "rt/DllSearch.h"

void KeepDllSearchInSystemFolder() { PreloadSystemDlls(); }

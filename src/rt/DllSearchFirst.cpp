// Which of the two ways the program's start takes (DllSearch.cpp has them both).
#include "rt/DllSearch.h"

void KeepDllSearchInSystemFolder()
{
    if (!SearchSystemFolderOnly())
        PreloadSystemDlls();
}

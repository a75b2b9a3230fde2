// The C++ allocation operators of the program, over the C heap of the system's msvcrt.dll.
// Memory that cannot be had ends the process with a message, as it does for every allocation
// of the program (vcl/Memory.h).
#include <windows.h>
#include <stdlib.h>

#include "vcl/Memory.h"

void* operator new(size_t size) { return ReallocMemory(nullptr, size, 1); }
void* operator new[](size_t size) { return ReallocMemory(nullptr, size, 1); }
void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }

// Called through the slot of a pure virtual function: a fault of the program itself.
extern "C" void __cxa_pure_virtual()
{
    FatalAppExitW(0, L"Pure virtual function call");
    ExitProcess(3);
}

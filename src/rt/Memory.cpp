// The C++ allocation operators of the program, over the C heap of the system's msvcrt.dll.
// The program is built without exceptions: memory that cannot be had ends the process with a
// message, as a failed allocation has nowhere else to go.
#include <windows.h>
#include <stdlib.h>

namespace {
[[noreturn]] void Fatal(const wchar_t* what)
{
    FatalAppExitW(0, what);
    ExitProcess(3);
}

void* Allocate(size_t size)
{
    void* block = malloc(size ? size : 1);
    if (!block)
        Fatal(L"Out of memory");
    return block;
}
}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }

// Called through the slot of a pure virtual function: a fault of the program itself.
extern "C" void __cxa_pure_virtual()
{
    Fatal(L"Pure virtual function call");
}

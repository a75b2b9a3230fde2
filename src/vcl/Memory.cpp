#include "vcl/Memory.h"

#include <windows.h>
#include <stdint.h>
#include <stdlib.h>

#include "vcl/Application.h"

void OutOfMemoryError() noexcept
{
    // While the box shows, the program's windows still paint, and a paint may ask for memory
    // again: that second failure ends the process at once, without a box over the box.
    static bool reported = false;
    if (reported)
        ExitProcess(ERROR_NOT_ENOUGH_MEMORY);
    reported = true;
    // Nothing here allocates: the text is a constant and the title already exists. The box is
    // task-modal, so no other window of the program takes input while it shows.
    const wchar_t* title = Application->Title().empty() ? nullptr : Application->Title().c_str();
    MessageBoxW(nullptr, L"Out of memory.", title,
                MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
    ExitProcess(ERROR_NOT_ENOUGH_MEMORY);
}

void* ReallocMemory(void* block, size_t count, size_t itemSize) noexcept
{
    if (itemSize != 0 && count > SIZE_MAX / itemSize)
        OutOfMemoryError();
    const size_t bytes = count * itemSize;
    void* grown = realloc(block, bytes ? bytes : 1);
    if (!grown)
        OutOfMemoryError();
    return grown;
}

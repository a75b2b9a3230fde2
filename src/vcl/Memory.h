#pragma once
// The program's memory has one answer to exhaustion: memory that cannot be had ends the process
// with a message. No allocation reports a failure to its caller, so no caller can take a
// half-made string, array or object for a whole one.
#include <stddef.h>

// Shows "Out of memory." in an error box titled with the application's title and ends the
// process with ERROR_NOT_ENOUGH_MEMORY as its exit code. Entered again while the box shows, it
// ends the process at once, with the same code.
[[noreturn]] void OutOfMemoryError() noexcept;

// realloc for `count` items of `itemSize` bytes each (a null block: a new one). Never returns
// null: a size past what can be counted or had ends the process through OutOfMemoryError.
void* ReallocMemory(void* block, size_t count, size_t itemSize) noexcept;

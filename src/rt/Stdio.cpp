// The two pieces of the toolchain's C library that libjpeg's messages reach for (its error
// handler prints with snprintf and fprintf to stderr), made of msvcrt's own functions: the
// toolchain's copies are built for i686.

// stdio.h declares the stream function as an import; here it is defined instead.
#define __acrt_iob_func __acrt_iob_func_declared_by_stdio_h
#include <stdarg.h>
#include <stdio.h>
#undef __acrt_iob_func

// stdin, stdout and stderr: msvcrt's own table of streams. C code compiled with stdio.h calls
// it through the pointer that an import would have.
extern "C" FILE* __cdecl __acrt_iob_func(unsigned index)
{
    return &_iob[index];
}
extern "C" FILE* (__cdecl* __MINGW_IMP_SYMBOL(__acrt_iob_func))(unsigned) = __acrt_iob_func;

// snprintf with __USE_MINGW_ANSI_STDIO off: msvcrt's _vsnprintf, always terminated; the result
// is the length written, or the room when the text did not fit.
extern "C" int __cdecl __ms_vsnprintf(char* buffer, size_t size, const char* format, va_list args)
{
    if (size == 0)
        return 0;  // libjpeg always gives room
    const int written = _vsnprintf(buffer, size, format, args);
    buffer[size - 1] = '\0';
    return written >= 0 ? written : static_cast<int>(size);
}

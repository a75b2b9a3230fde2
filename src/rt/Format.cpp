// libjpeg formats its messages with snprintf, which the toolchain's headers turn into a call of
// __ms_vsnprintf (in libmingwex, built for i686). This one is msvcrt's _vsnprintf, always
// terminated; its result is the length written, or the room when the text did not fit.
#include <stdarg.h>
#include <stdio.h>

extern "C" int __cdecl __ms_vsnprintf(char* buffer, size_t size, const char* format, va_list args)
{
    if (size == 0)
        return 0;  // libjpeg always gives room
    const int written = _vsnprintf(buffer, size, format, args);
    buffer[size - 1] = '\0';
    return written >= 0 ? written : static_cast<int>(size);
}

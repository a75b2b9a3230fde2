#include "vcl/Exception.h"

#include <string.h>

WideString FormatMessageText(const char* pattern, const char* arg)
{
    // Patterns and registry names are ASCII: widened byte by byte.
    const char* at = strstr(pattern, "%s");
    if (!at)
        return Widen(pattern);
    WideString text(Widen(AnsiString(pattern, at - pattern).c_str()));
    text += Widen(arg);
    text += Widen(at + 2);
    return text;
}

Exception CreateWindowError(const WideString& name)
{
    return Exception(L"Failed to create window '" + name + L"'");
}

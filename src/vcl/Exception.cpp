#include "vcl/Exception.h"

#include <cstring>

std::wstring FormatMessageText(const char* pattern, const std::string& arg)
{
    std::string text(pattern);
    const auto at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, arg);
    // Patterns and registry names are ASCII: widen byte by byte.
    return std::wstring(text.begin(), text.end());
}

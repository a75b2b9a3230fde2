// A program of the class library, titled as Karvel is, that asks one of its strings to grow
// past what a 32-bit process can have. It must never get back a string that did not grow.
#include <windows.h>

#include "vcl/Application.h"
#include "vcl/Str.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    Application->Initialize();
    Application->SetTitle(L"Karvel");
    WideString text(L"x");
    // 1.5 Gi characters: 3 GiB, more than the 2 GiB of address space the process has. The
    // characters are never read: the string has no room for them.
    const size_t tooMany = size_t(3) << 29;
    text += WideString(L"y", tooMany);
    return text.size() == 1 + tooMany ? 0 : 2;
}

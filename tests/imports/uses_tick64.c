/* A program that imports a function Windows 2000 and XP lack. */
#include <windows.h>

int main(void)
{
    return (int)(GetTickCount64() & 1);
}

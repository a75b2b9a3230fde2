// The program's entry: the application's title, its forms, and the message loop.
#include <windows.h>

#include "Unit1.h"
#include "Unit2.h"
#include "vcl/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    Application->Initialize();
    Application->SetTitle(L"Karvel");
    Application->CreateForm(karvel);
    Application->CreateForm(abouts);
    Application->Run();
    return Application->ExitCode();
}

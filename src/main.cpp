// The program's entry: the application's title, its forms, and the message loop.
#include <windows.h>

#include "Unit1.h"
#include "vcl/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    Application->Initialize();
    Application->SetTitle(L"Karvel");
    Application->CreateForm(karvel);  // the About dialog is made when it is first opened
    Application->Run();
    return 0;
}

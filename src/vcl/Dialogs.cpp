/*
 * Shows an OK message box over the application window while a TModalLock lives.
 */
#include "vcl/Dialogs.h"

#include "vcl/Application.h"
#include "vcl/Modal.h"

void ShowMessage(const WideString& text)
{
    TModalLock lock;
    MessageBoxW(Application->Handle(), text.c_str(), Application->Title().c_str(),
                MB_OK | MB_SETFOREGROUND);
}

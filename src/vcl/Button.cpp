#include "vcl/Button.h"

TCreateParams TButton::CreateParams() const
{
    return {L"BUTTON", BS_PUSHBUTTON};
}

Exception TButton::Command(WORD code)
{
    // An owner-drawn button reports the second click of a double click on its own.
    if (code == BN_CLICKED || code == BN_DOUBLECLICKED)
        return Click();
    return Exception();
}

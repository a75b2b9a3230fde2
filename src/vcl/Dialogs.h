#pragma once
// The plain message dialog: modal, centred on the screen, titled with the application's
// title, no icon, one OK button that Enter and Esc press too.
#include "vcl/Str.h"

void ShowMessage(const WideString& text);

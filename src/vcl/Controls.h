#pragma once
// Makes the control object that an entry of a control table asks for.
#include "vcl/Control.h"
#include "vcl/FormDesc.h"

// A new object, made with new, for the caller to own.
TControl* NewControl(const TControlEntry& entry);

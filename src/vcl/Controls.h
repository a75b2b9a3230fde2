#pragma once
// Makes the control object that an entry of a control table asks for.
#include <memory>

#include "vcl/Control.h"
#include "vcl/FormDesc.h"

std::unique_ptr<TControl> NewControl(const TControlEntry& entry);

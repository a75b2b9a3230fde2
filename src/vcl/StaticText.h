#pragma once
// A static text: a fixed box whose left-aligned text wraps at word boundaries.
#include "vcl/Control.h"

class TStaticText : public TControl {
public:
    bool TakesFocus() const override { return false; }

protected:
    TCreateParams CreateParams() const override;
};

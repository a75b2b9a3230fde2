#pragma once
// A push button: a caption and a click.
#include "vcl/Control.h"

class TButton : public TControl {
public:
    Exception Command(WORD code) override;

protected:
    TCreateParams CreateParams() const override;
};

#pragma once
// A label: one line of text in its font's colour on the form's face. It sizes itself to its
// text; a label with a click handler reports clicks, and it may show a mouse pointer of its own.
#include "vcl/Control.h"

enum TCursor { crDefault, crHandPoint };

class TLabel : public TControl {
public:
    explicit TLabel(TCursor cursor = crDefault) : cursor_(cursor) {}
    bool TakesFocus() const override { return false; }
    Exception Command(WORD code) override;
    HCURSOR Cursor() const override;

protected:
    TCreateParams CreateParams() const override;
    void Created() override;

private:
    TCursor cursor_;
};

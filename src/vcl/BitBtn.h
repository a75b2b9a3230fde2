#pragma once
// A push button that shows a glyph to the left of its caption. Its kind gives the glyph and
// what a click does: bkClose closes the form, bkHelp offers help (there is none: it clicks).
#include "vcl/Button.h"
#include "vcl/Glyph.h"

enum TBitBtnKind { bkCustom, bkHelp, bkClose };

class TBitBtn : public TButton {
public:
    explicit TBitBtn(TBitBtnKind kind);
    ~TBitBtn() override;
    TBitBtnKind Kind() const noexcept { return kind_; }
    Exception Click() override;
    bool DrawItem(const DRAWITEMSTRUCT& item) override;

protected:
    TCreateParams CreateParams() const override;

private:
    TBitBtnKind kind_;
    TGlyph* glyph_ = nullptr;  // owned
};

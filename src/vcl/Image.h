#pragma once
// An image: a picture drawn at its natural size from the control's top-left, one picture pixel
// to one screen pixel, clipped to the control. A picture that is missing or fails to decode
// leaves the control blank.
#include "vcl/Control.h"
#include "vcl/Jpeg.h"

class TImage : public TControl {
public:
    // `picture`: a JPEG stored in the program's resources as RCDATA, or nullptr for none.
    explicit TImage(const wchar_t* picture = nullptr) : resource_(picture) {}
    bool TakesFocus() const override { return false; }
    bool DrawItem(const DRAWITEMSTRUCT& item) override;
    // The picture is decoded when it is first needed (drawn, most often): a form that is made
    // at start-up and shown later costs its start nothing for it.
    const TJPEGImage& Picture();

protected:
    TCreateParams CreateParams() const override;

private:
    const wchar_t* resource_;
    bool decoded_ = false;
    TJPEGImage picture_;
};

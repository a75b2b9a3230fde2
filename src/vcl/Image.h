#pragma once
// An image: a picture drawn at its natural size from the control's top-left, one picture pixel
// to one screen pixel, clipped to the control. A picture that is missing or fails to decode
// leaves the control blank.
#include "vcl/Control.h"
#include "vcl/Jpeg.h"

class TImage : public TControl {
public:
    // `picture`: a JPEG stored in the program's resources as RCDATA, or nullptr for none.
    explicit TImage(const wchar_t* picture = nullptr);
    bool TakesFocus() const override { return false; }
    bool DrawItem(const DRAWITEMSTRUCT& item) override;
    const TJPEGImage& Picture() const noexcept { return picture_; }

protected:
    TCreateParams CreateParams() const override;

private:
    TJPEGImage picture_;
};

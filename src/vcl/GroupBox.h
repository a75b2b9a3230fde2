#pragma once
// A group box: a captioned frame that holds controls of its own.
#include "vcl/Control.h"

class TGroupBox : public TControl {
public:
    bool IsContainer() const override { return true; }
    bool TakesFocus() const override { return false; }

protected:
    TCreateParams CreateParams() const override;
    void Created() override;

private:
    // The frame is a system button window; its children's notifications must reach the form.
    static LRESULT CALLBACK FrameProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
};

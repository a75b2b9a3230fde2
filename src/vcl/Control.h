#pragma once
// A control of a form: one child window, made from one entry of the form's control table.
#include <windows.h>

#include "vcl/Classes.h"
#include "vcl/Font.h"
#include "vcl/Str.h"

class TForm;

// What a control's window is made of: the window class and the styles that its kind adds.
struct TCreateParams {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle = 0;
};

class TControl : public TObject {
public:
    TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    HWND Handle() const noexcept { return handle_; }
    TForm* Owner() const noexcept { return owner_; }
    int Id() const noexcept { return id_; }

    WideString Caption() const;
    void SetCaption(const WideString& caption);

    // A control with children of its own (a group box) takes part in the keyboard navigation
    // of its children; a control that takes no focus has no tab stop.
    virtual bool IsContainer() const { return false; }
    virtual bool TakesFocus() const { return true; }

    // Makes the window. The form calls this once, in tab order within each parent.
    void CreateWnd(TForm& owner, HWND parent, int id, const wchar_t* caption, RECT bounds,
                   bool firstOfGroup, HFONT font, const TFontSpec& spec);

    // Messages that the parent receives for this control, routed here by the form. A command
    // returns the error of the handler it ran, if any.
    virtual Exception Command(WORD /*code*/) { return Exception(); }
    virtual bool DrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }
    virtual HCURSOR Cursor() const { return nullptr; }
    COLORREF FontColor() const { return ColorOf(fontColor_); }
    HFONT Font() const noexcept { return font_; }

    TNotifyEvent OnClick;
    virtual Exception Click();

protected:
    virtual TCreateParams CreateParams() const = 0;
    virtual void Created() {}  // after the window exists (subclassing, images)

private:
    HWND handle_ = nullptr;  // destroyed with its parent, the form
    TForm* owner_ = nullptr;
    int id_ = 0;
    HFONT font_ = nullptr;   // owned by the form
    COLORREF fontColor_ = clWindowText;
};

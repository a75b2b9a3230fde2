#pragma once
// A form: a top-level window built from a description (TFormDesc), holding its controls.
// The application object makes, owns and destroys forms (TApplication::CreateForm).
#include <windows.h>

#include "vcl/Control.h"
#include "vcl/FormDesc.h"
#include "vcl/Handles.h"
#include "vcl/Str.h"
#include "vcl/Vector.h"

class TForm : public TObject {
public:
    explicit TForm(const TFormDesc& desc);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    HWND Handle() const noexcept { return handle_.get(); }
    const TFormDesc& Description() const noexcept { return desc_; }
    WideString Caption() const;

    // Builds the window, hidden, and its controls; then runs the OnCreate handler once. Returns
    // the error when a window cannot be made (OnCreate then does not run).
    Exception Create(HWND owner);

    void Show();  // at its position; the first control in tab order takes the focus
    void Hide();
    bool Visible() const;
    // Asks the form to close: a modal form ends its modal display with mrCancel, the main form
    // ends the application, any other form hides.
    void Close();
    // Shows the form with the program's other windows disabled; returns when it closes.
    TModalResult ShowModal();
    TModalResult ModalResult() const noexcept { return modalResult_; }
    void SetModalResult(TModalResult result) noexcept { modalResult_ = result; }
    bool Modal() const noexcept { return modal_; }

    // The control that has the focus is kept while the form is inactive or disabled, and gets
    // the focus back when the form is active again (the first control in tab order at first).
    void SaveFocus();
    void RestoreFocus();

    TControl* FindControl(const char* name) const;  // by its name in the control table
    TControl* ControlOf(HWND wnd) const;            // by its window

    // A form of this program, or nullptr; a control of one of its forms, or nullptr. Both look
    // in the program's own memory, at the forms whose windows exist.
    static TForm* FromHandle(HWND wnd);
    static TControl* ControlFromHandle(HWND wnd);

protected:
    // The window procedure of the form; a derived form may take messages before it.
    virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    struct Item {
        const TControlEntry* entry;
        TControl* control;  // owned by the form
    };
    struct ControlFont {
        const TFontSpec* spec;
        TGdiPtr<HFONT> font;
    };

    static LRESULT CALLBACK StaticWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
    void RegisterWindowClass() const;
    void CreateControls(const char* parent, HWND parentWnd);
    HFONT FontFor(const TFontSpec* spec);
    void Place();
    LRESULT Command(WPARAM wParam, LPARAM lParam);
    LRESULT ControlColor(HDC dc, HWND control);

    const TFormDesc& desc_;
    TGdiPtr<HFONT> font_;
    TObjectList<ControlFont> controlFonts_;
    TVector<Item> items_;  // in the order of the control table
    HWND focus_ = nullptr;     // the control that had the focus when the form was last left
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    TWindowPtr handle_;        // destroyed first: the controls' objects outlive their windows
    TForm* nextLive_ = nullptr;  // the next form whose window exists
};

// WM_NCCREATE and WM_NCDESTROY belong to a window's own creation and destruction. A window
// procedure that meets one while its window is alive got it from another program, and the
// default procedure would take the window's title with it: such a message is ignored.
bool IsLifetimeMessage(UINT msg);

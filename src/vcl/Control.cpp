/*
 * Builds and drives a control's child window: CreateWnd records owner, ID and font, creates the
 * window from the kind's CreateParams plus child, visible, tab-stop and group styles, sets its
 * font, then calls Created. Click runs OnClick, if set, and returns its error.
 */
#include "vcl/Control.h"

#include "vcl/Vector.h"

WideString TControl::Caption() const
{
    const int length = GetWindowTextLengthW(handle_);
    TVector<wchar_t> text;
    // One more than the length for the terminating null: a 5-character caption needs 6.
    text.Resize(length + 1);
    GetWindowTextW(handle_, text.Data(), length + 1);
    return WideString(text.Data());
}

void TControl::SetCaption(const WideString& caption)
{
    SetWindowTextW(handle_, caption.c_str());
}

void TControl::CreateWnd(TForm& owner, HWND parent, int id, const wchar_t* caption,
                         RECT bounds, bool firstOfGroup, HFONT font, const TFontSpec& spec)
{
    const TCreateParams params = CreateParams();
    DWORD style = WS_CHILD | WS_VISIBLE | params.style;
    if (TakesFocus())
        style |= WS_TABSTOP;
    if (firstOfGroup)
        style |= WS_GROUP;
    owner_ = &owner;
    id_ = id;
    font_ = font;
    fontColor_ = spec.color;
    handle_ = CreateWindowExW(params.exStyle, params.className, caption, style,
                              bounds.left, bounds.top, bounds.right - bounds.left,
                              bounds.bottom - bounds.top, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
    // FALSE: the font is set without a redraw.
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    Created();
}

Exception TControl::Click()
{
    return OnClick ? OnClick(this) : Exception();
}

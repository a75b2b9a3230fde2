#include "vcl/Control.h"

#include <vector>

std::wstring TControl::Caption() const
{
    const int length = GetWindowTextLengthW(handle_);
    std::vector<wchar_t> text(length + 1);
    GetWindowTextW(handle_, text.data(), length + 1);
    return std::wstring(text.data());
}

void TControl::SetCaption(const std::wstring& caption)
{
    SetWindowTextW(handle_, caption.c_str());
}

void TControl::CreateWnd(TForm& owner, HWND parent, int id, const std::wstring& caption,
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
    handle_ = CreateWindowExW(params.exStyle, params.className, caption.c_str(), style,
                              bounds.left, bounds.top, bounds.right - bounds.left,
                              bounds.bottom - bounds.top, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    Created();
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

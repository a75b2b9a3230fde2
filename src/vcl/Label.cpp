#include "vcl/Label.h"

#include "vcl/Handles.h"

TCreateParams TLabel::CreateParams() const
{
    // SS_NOTIFY: the label tells its parent about clicks (STN_CLICKED) when someone listens.
    return {L"STATIC", static_cast<DWORD>(SS_LEFT | SS_NOPREFIX | (OnClick ? SS_NOTIFY : 0))};
}

void TLabel::Created()
{
    // Auto-size: as wide as the text and as high as a line of the label's font.
    const WideString text = Caption();
    HDC dc = GetDC(Handle());
    SIZE size{};
    {
        TSelectObject font(dc, Font());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        size.cy = metrics.tmHeight;
    }
    ReleaseDC(Handle(), dc);
    SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Exception TLabel::Command(WORD code)
{
    if (code == STN_CLICKED)
        return Click();
    return Exception();
}

HCURSOR TLabel::Cursor() const
{
    return cursor_ == crHandPoint ? LoadCursorW(nullptr, IDC_HAND) : nullptr;
}

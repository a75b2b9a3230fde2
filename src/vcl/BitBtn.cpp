/*
 * Implements an owner-drawn push button with an optional glyph. The constructor chooses the glyph
 * resource by the button's kind and owns it; other kinds have no glyph. DrawItem paints the frame,
 * then the glyph and caption centred together as one group, both shifted by one pixel while
 * pressed, and then the focus rectangle. Click closes the owner for bkClose and otherwise acts as
 * a plain button.
 */
#include "vcl/BitBtn.h"

#include "vcl/Form.h"

namespace {
constexpr int kSpacing = 4;  // between the glyph and the caption

const wchar_t* GlyphOf(TBitBtnKind kind)
{
    switch (kind) {
    case bkHelp: return L"GLYPH_HELP";
    case bkClose: return L"GLYPH_CLOSE";
    default: return nullptr;
    }
}
}  // namespace

TBitBtn::TBitBtn(TBitBtnKind kind) : kind_(kind)
{
    if (const wchar_t* name = GlyphOf(kind))
        glyph_ = new TGlyph(name);
}

TBitBtn::~TBitBtn()
{
    delete glyph_;
}

TCreateParams TBitBtn::CreateParams() const
{
    return {L"BUTTON", BS_OWNERDRAW};
}

Exception TBitBtn::Click()
{
    if (kind_ == bkClose) {
        Owner()->Close();
        return Exception();
    }
    // bkHelp: no control and no form of this program has a help context, so it is a plain click.
    return TButton::Click();
}

bool TBitBtn::DrawItem(const DRAWITEMSTRUCT& item)
{
    const HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));

    const WideString caption = Caption();
    TSelectObject font(dc, Font());
    SIZE text{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    const int glyphWidth = glyph_ ? glyph_->Width() : 0;
    const int glyphHeight = glyph_ ? glyph_->Height() : 0;
    // The gap is used only when there is both a glyph and a caption.
    const int gap = glyphWidth > 0 && !caption.empty() ? kSpacing : 0;
    const int shift = pressed ? 1 : 0;
    const int width = face.right - face.left;
    const int height = face.bottom - face.top;
    // For example, width 75, glyph 16, gap 4 and caption 30 give left = face.left + 25/2 = +12;
    // the text starts at +32, and one pixel more on each while pressed.
    const int left = face.left + (width - glyphWidth - gap - text.cx) / 2 + shift;

    if (glyph_)
        glyph_->Draw(dc, left, face.top + (height - glyphHeight) / 2 + shift);
    SetBkMode(dc, TRANSPARENT);
    // The caption in the font's colour, as every control's text.
    SetTextColor(dc, (item.itemState & ODS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : FontColor());
    TextOutW(dc, left + glyphWidth + gap, face.top + (height - text.cy) / 2 + shift,
             caption.c_str(), static_cast<int>(caption.size()));

    if (item.itemState & ODS_FOCUS) {
        RECT focus = face;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
    return true;
}

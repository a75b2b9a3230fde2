/*
 * Maps an entry's kind to a new control, passing the BitBtn kind, cursor or picture to the kinds
 * that take one.
 */
#include "vcl/Controls.h"

#include "vcl/BitBtn.h"
#include "vcl/Button.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/StaticText.h"

TControl* NewControl(const TControlEntry& entry)
{
    switch (entry.kind) {
    case ckGroupBox: return new TGroupBox();
    case ckButton: return new TButton();
    case ckBitBtn: return new TBitBtn(entry.bitBtnKind);
    case ckLabel: return new TLabel(entry.cursor);
    case ckStaticText: return new TStaticText();
    case ckImage: return new TImage(entry.picture);
    }
    // A kind outside the enum yields nullptr.
    return nullptr;
}

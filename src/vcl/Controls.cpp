#include "vcl/Controls.h"

#include "vcl/BitBtn.h"
#include "vcl/Button.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/StaticText.h"

std::unique_ptr<TControl> NewControl(const TControlEntry& entry)
{
    switch (entry.kind) {
    case ckGroupBox: return std::make_unique<TGroupBox>();
    case ckButton: return std::make_unique<TButton>();
    case ckBitBtn: return std::make_unique<TBitBtn>(entry.bitBtnKind);
    case ckLabel: return std::make_unique<TLabel>(entry.cursor);
    case ckStaticText: return std::make_unique<TStaticText>();
    case ckImage: return std::make_unique<TImage>(entry.picture);
    }
    return nullptr;
}

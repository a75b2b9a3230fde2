#include "Unit2.h"

#include <shellapi.h>

Tabouts* abouts = nullptr;

// The maker has no site of its own yet: an address under a reserved example domain.
const char siteUrl[] = "http://www.example.com/karvel/";

namespace {
using A = Tabouts;

const TFontSpec kDescriptionFont = {L"Arial", 13};
const TFontSpec kRedFont = {L"MS Sans Serif", 11, clRed};
const TFontSpec kLinkFont = {L"MS Sans Serif", 11, clBlue};

// The dialog's controls in the order of the form's fields (the dialog ID is the index + 100).
// Labels size themselves to their text: the widths given are those of their texts.
// kind, field, name, parent, caption, left, top, width, height, tab order, OnClick,
// kind of bitmap button, font, mouse pointer, picture
const TControlEntry kControls[] = {
    {ckImage, Field<&A::Image1>, "Image1", nullptr, L"", 176, 0, 209, 137, 0, nullptr, bkCustom, nullptr, crDefault, L"ABOUT_JPEG"},
    {ckStaticText, Field<&A::StaticText1>, "StaticText1", nullptr,
     L"Программа-карвел для настройки параметров ОС,влияющих  на производительность системы,внешний вид,безопасность",
     8, 0, 161, 105, 0, nullptr, bkCustom, &kDescriptionFont},
    {ckLabel, Field<&A::Label1>, "Label1", nullptr, L"СОВМЕСТИМОСТЬ ", 8, 104, 101, 13, 0, nullptr, bkCustom, &kRedFont},
    {ckLabel, Field<&A::Label2>, "Label2", nullptr, L"Windows 2000, XP (32 разрядные)", 0, 128, 171, 13, 0, nullptr, bkCustom, &kRedFont},
    {ckLabel, Field<&A::Label3>, "Label3", nullptr, L"На других ОС работу не гарантирую!", 0, 144, 185, 13, 0, nullptr},
    {ckLabel, Field<&A::Label4>, "Label4", nullptr, L"Сайт", 8, 160, 24, 13, 0, nullptr},
    {ckLabel, Field<&A::Label5>, "Label5", nullptr, L"www.example.com", 48, 160, 127, 13, 0, Event<&A::Label5Click>, bkCustom, &kLinkFont, crHandPoint},
    {ckButton, Field<&A::cmdOk>, "cmdOk", nullptr, L"OK", 200, 144, 161, 25, 1, Event<&A::cmdOkClick>},
};

const TFormDesc kForm = {
    L"Tabouts", L"О программе", bsDialog, poMainFormCenter,
    0, 0,      // not used: the dialog is centred over the main window when shown
    382, 180,  // client area
    nullptr, kControls, sizeof kControls / sizeof kControls[0],
};
}  // namespace

Tabouts::Tabouts() : TForm(kForm) {}

// Whatever the shell makes of it, the dialog says nothing and stays open.
void Tabouts::Label5Click(TObject* /*Sender*/)
{
    ShellExecuteA(nullptr, "open", siteUrl, nullptr, nullptr, SW_SHOWNORMAL);
}

void Tabouts::cmdOkClick(TObject* /*Sender*/)
{
    abouts->Close();
}

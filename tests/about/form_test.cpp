// The About form built in this process from its control table: what a person cannot read off
// the screen from outside (fonts, the mouse pointer, the decoded picture, the address).
#include <doctest/doctest.h>

#include <windows.h>

#include <string>

#include "Unit2.h"

namespace {
LOGFONTW FontOf(TControl* control)
{
    LOGFONTW font{};
    auto handle = reinterpret_cast<HGDIOBJ>(SendMessageW(control->Handle(), WM_GETFONT, 0, 0));
    REQUIRE(handle != nullptr);
    REQUIRE(GetObjectW(handle, sizeof font, &font) == sizeof font);
    return font;
}

// The pointer that the form sets when the mouse is over a control.
HCURSOR PointerOver(TForm& form, TControl* control)
{
    SetCursor(nullptr);
    SendMessageW(form.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(control->Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
}
}  // namespace

TEST_CASE("the About form: its fields, fonts, colours, pointer, picture and address")
{
    Tabouts form;
    form.Create(nullptr);
    REQUIRE(form.Handle() != nullptr);
    CHECK_FALSE(form.Visible());  // shown only by the About button
    CHECK(form.Caption() == L"О программе");

    // The fields are bound to the controls of the table, each of its kind.
    REQUIRE(form.Image1 != nullptr);
    REQUIRE(form.StaticText1 != nullptr);
    REQUIRE(form.Label1 != nullptr);
    REQUIRE(form.Label2 != nullptr);
    REQUIRE(form.Label3 != nullptr);
    REQUIRE(form.Label4 != nullptr);
    REQUIRE(form.Label5 != nullptr);
    REQUIRE(form.cmdOk != nullptr);
    CHECK(form.cmdOk->Caption() == L"OK");
    CHECK(form.Label4->Caption() == L"Сайт");

    // The picture is the program's own, decoded: 209 x 157, of which the control shows the top.
    CHECK(form.Image1->Picture().Width() == 209);
    CHECK(form.Image1->Picture().Height() == 157);

    // Fonts: the description in Arial of 13 pixels, the labels in the form's font.
    const LOGFONTW description = FontOf(form.StaticText1);
    CHECK(std::wstring(description.lfFaceName) == L"Arial");
    CHECK(description.lfHeight == -13);
    for (TLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5}) {
        const LOGFONTW font = FontOf(label);
        CHECK(std::wstring(font.lfFaceName) == L"MS Sans Serif");
        CHECK(font.lfHeight == -11);
        CHECK(font.lfUnderline == 0);
    }
    CHECK(form.Label1->FontColor() == RGB(255, 0, 0));
    CHECK(form.Label2->FontColor() == RGB(255, 0, 0));
    CHECK(form.Label3->FontColor() == GetSysColor(COLOR_WINDOWTEXT));
    CHECK(form.Label4->FontColor() == GetSysColor(COLOR_WINDOWTEXT));
    CHECK(form.Label5->FontColor() == RGB(0, 0, 255));

    // The pointing hand over the link only.
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    CHECK(PointerOver(form, form.Label5) == hand);
    CHECK(PointerOver(form, form.Label4) != hand);
    CHECK(PointerOver(form, form.Label4) == LoadCursorW(nullptr, IDC_ARROW));

    // The link shows the host of the full address that it opens.
    const std::string url = siteUrl;
    CHECK(url == "http://www.example.com/karvel/");
    const WideString host = form.Label5->Caption();
    CHECK(url.find("://" + std::string(host.begin(), host.end()) + "/") != std::string::npos);
}

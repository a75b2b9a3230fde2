// A form built from a small control table: windows, IDs, parents, tab order, groups, fonts,
// and the two kinds of bitmap button.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "vcl/Application.h"
#include "vcl/BitBtn.h"
#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/GroupBox.h"

namespace {
// The form's control pointers are filled in from the table through Field<&F::member>, and its
// handlers count what ran, so tests can tell which calls happened and when.
class TTestForm : public TForm {
public:
    TTestForm();
    TGroupBox* box = nullptr;
    TButton* second = nullptr;
    TButton* first = nullptr;
    TBitBtn* help = nullptr;
    TBitBtn* close = nullptr;
    // firstClick adds 1 and helpClick adds 10, so a total of 11 means each ran exactly once.
    int clicks = 0;
    int created = 0;
    void firstClick(TObject*) { ++clicks; }
    void helpClick(TObject*) { clicks += 10; }
    // Adds 1 only if the first and close fields are already set, else 100, so created == 1 proves
    // a single run after the table filled the fields.
    void FormCreate(TObject*) { created += first && close ? 1 : 100; }
};

using F = TTestForm;
// Size 13 comes back as lfHeight -13 in the font test.
const TFontSpec kArial = {L"Arial", 13};
// The table index gives the control ID (index + 100), and the parent is named by its table name.
// The tenth column orders tabbing within a parent: first (0) is tabbed to before second (1),
// though listed after it.
const TControlEntry kControls[] = {
    {ckGroupBox, Field<&F::box>, "box", nullptr, L"Box", 8, 8, 200, 100, 0, nullptr},
    {ckButton, Field<&F::second>, "second", "box", L"Second", 8, 50, 80, 25, 1, nullptr},
    {ckButton, Field<&F::first>, "first", "box", L"First", 8, 16, 80, 25, 0, Event<&F::firstClick>},
    {ckBitBtn, Field<&F::help>, "help", nullptr, L"Help", 8, 120, 90, 25, 1, Event<&F::helpClick>, bkHelp, &kArial},
    {ckBitBtn, Field<&F::close>, "close", nullptr, L"Close", 110, 120, 90, 25, 2, Event<&F::helpClick>, bkClose},
};
// The position 100,50 is where the outer window lands, and 300x160 is the client area. With
// bsSingle the window gets a minimize box but neither a maximize box nor a sizing frame.
const TFormDesc kDesc = {L"TTestForm", L"Test", bsSingle, poDesigned, 100, 50, 300, 160,
                         Event<&F::FormCreate>, kControls, sizeof kControls / sizeof kControls[0]};

// Only stores the descriptor; no window exists until Create.
TTestForm::TTestForm() : TForm(kDesc) {}

// The buffer starts zeroed, so a failed lookup yields an empty string.
std::wstring ClassOf(HWND wnd)
{
    wchar_t name[64] = {};
    GetClassNameW(wnd, name, 64);
    return name;
}
}  // namespace

TEST_CASE("a form is built from its table, hidden, with its fields and OnCreate run once")
{
    TTestForm form;
    form.Create(nullptr);
    REQUIRE(form.Handle());
    CHECK(form.created == 1);
    // Creation leaves the form hidden; showing it is up to the caller.
    CHECK_FALSE(form.Visible());
    CHECK(ClassOf(form.Handle()) == L"TTestForm");
    CHECK(form.Caption() == L"Test");

    RECT client, outer;
    GetClientRect(form.Handle(), &client);
    GetWindowRect(form.Handle(), &outer);
    CHECK(client.right == 300);
    CHECK(client.bottom == 160);
    CHECK(outer.left == 100);
    CHECK(outer.top == 50);
    const LONG style = GetWindowLongW(form.Handle(), GWL_STYLE);
    CHECK((style & WS_MINIMIZEBOX) != 0);
    CHECK((style & WS_MAXIMIZEBOX) == 0);
    CHECK((style & WS_THICKFRAME) == 0);
    CHECK((GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0);

    // IDs: index in the table + 100; parents as the table says.
    CHECK(GetDlgCtrlID(form.box->Handle()) == 100);
    // second gets 101 from its table position, not from its tab position.
    CHECK(GetDlgCtrlID(form.second->Handle()) == 101);
    CHECK(GetDlgCtrlID(form.first->Handle()) == 102);
    // close is entry 4, hence 104; help, entry 3, would have 103.
    CHECK(GetDlgCtrlID(form.close->Handle()) == 104);
    CHECK(GetParent(form.first->Handle()) == form.box->Handle());
    CHECK(GetParent(form.help->Handle()) == form.Handle());
    CHECK(form.FindControl("second") == form.second);
    CHECK(form.first->Caption() == L"First");
    // The group box is also a control parent, which lets Tab descend into its buttons.
    CHECK((GetWindowLongW(form.box->Handle(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0);
}

TEST_CASE("a form whose window cannot be made says so, and its OnCreate does not run")
{
    // The owner is a window that is gone: Windows makes no window for it.
    HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    // Made and destroyed at once, so the handle names no window.
    REQUIRE(gone);
    DestroyWindow(gone);

    TTestForm form;
    // Create reports failure through the returned Exception, which converts to true when set.
    const Exception error = form.Create(gone);
    CHECK(static_cast<bool>(error));
    CHECK(std::wstring(error.Message().c_str()) == L"Failed to create window 'TTestForm'");
    CHECK(form.Handle() == nullptr);
    CHECK(form.created == 0);

    // The same form with no owner succeeds, so the failure above came from the owner.
    TTestForm sound;
    CHECK_FALSE(static_cast<bool>(sound.Create(nullptr)));
    CHECK(sound.created == 1);
}

TEST_CASE("Tab walks the tab order through the group box; groups start where they should")
{
    TTestForm form;
    form.Create(nullptr);
    std::vector<HWND> walk;
    HWND at = GetNextDlgTabItem(form.Handle(), nullptr, FALSE);
    // Five steps: the four tab stops and then the wrap back to the first.
    for (int i = 0; i < 5 && at; ++i) {
        walk.push_back(at);
        at = GetNextDlgTabItem(form.Handle(), at, FALSE);
    }
    const std::vector<HWND> expected = {form.first->Handle(), form.second->Handle(),
                                        form.help->Handle(), form.close->Handle(),
                                        form.first->Handle()};
    CHECK(walk == expected);
    CHECK((GetWindowLongW(form.first->Handle(), GWL_STYLE) & WS_GROUP) != 0);
    CHECK((GetWindowLongW(form.second->Handle(), GWL_STYLE) & WS_GROUP) == 0);
    CHECK((GetWindowLongW(form.help->Handle(), GWL_STYLE) & WS_GROUP) != 0);
    // The box has no tab stop, which is why the walk skips it.
    CHECK((GetWindowLongW(form.box->Handle(), GWL_STYLE) & WS_TABSTOP) == 0);
    // The arrow keys stay inside the box: from the last button back to the first.
    CHECK(GetNextDlgGroupItem(form.Handle(), form.second->Handle(), FALSE) == form.first->Handle());
}

TEST_CASE("every control has the form's font unless its entry names another")
{
    TTestForm form;
    form.Create(nullptr);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.first->Handle(), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    // The form's default font is MS Sans Serif at height -11.
    CHECK(std::wstring(font.lfFaceName) == L"MS Sans Serif");
    CHECK(font.lfHeight == -11);
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.help->Handle(), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    CHECK(std::wstring(font.lfFaceName) == L"Arial");
    CHECK(font.lfHeight == -13);
}

TEST_CASE("a click runs the handler; bkHelp clicks; bkClose closes without its handler")
{
    TTestForm form;
    form.Create(nullptr);
    // first sits inside the box, yet its handler on the form runs.
    SendMessageW(form.first->Handle(), BM_CLICK, 0, 0);
    CHECK(form.clicks == 1);
    form.help->Click();
    CHECK(form.clicks == 11);

    ShowWindow(form.Handle(), SW_SHOW);
    CHECK(form.Visible());
    // close shares helpClick, but clicks stays at 11, so bkClose closes without calling it.
    form.close->Click();
    CHECK(form.clicks == 11);
    CHECK_FALSE(form.Visible());  // not the main form: closing hides it
    // The low four style bits hold the button type; bitmap buttons are owner-drawn.
    CHECK((GetWindowLongW(form.close->Handle(), GWL_STYLE) & 0x0F) == BS_OWNERDRAW);
}

TEST_CASE("ShowModal disables the other windows, returns mrCancel on close and hides the form")
{
    TTestForm other;
    other.Create(nullptr);
    // Shown without activation, so it can be disabled and re-enabled by the modal loop.
    ShowWindow(other.Handle(), SW_SHOWNA);
    TTestForm dialog;
    dialog.Create(nullptr);

    // The close request waits in the queue; the modal loop finds it. The help button's handler
    // looks at the other window meanwhile.
    struct Watch {
        HWND other;
        bool otherEnabled;
    } watch{other.Handle(), true};
    // A captureless lambda converts to the plain callback; the data pointer carries the Watch, and
    // an empty Exception means no error.
    dialog.help->OnClick = {[](void* data, TObject*) {
                                auto& w = *static_cast<Watch*>(data);
                                w.otherEnabled = IsWindowEnabled(w.other) != FALSE;
                                return Exception();
                            },
                            &watch};
    // Posted ahead of the close, so the handler runs inside the modal loop while the other window
    // is still disabled.
    PostMessageW(dialog.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(dialog.help->Handle()), BN_CLICKED),
                 reinterpret_cast<LPARAM>(dialog.help->Handle()));
    PostMessageW(dialog.Handle(), WM_CLOSE, 0, 0);
    CHECK(dialog.ShowModal() == mrCancel);
    CHECK_FALSE(watch.otherEnabled);
    // After the loop ends the other window is enabled again.
    CHECK(IsWindowEnabled(other.Handle()));
    CHECK_FALSE(dialog.Visible());
    CHECK_FALSE(dialog.Modal());
}

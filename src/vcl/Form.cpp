#include "vcl/Form.h"

#include <string.h>

#include "vcl/Application.h"
#include "vcl/Controls.h"
#include "vcl/Modal.h"
#include "vcl/Scale.h"

namespace {
DWORD StyleOf(TBorderStyle border)
{
    // bsSingle: fixed frame, system menu and minimise box; bsDialog: a close box only.
    return border == bsDialog ? WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS
                              : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX
                                    | WS_CLIPSIBLINGS;
}

DWORD ExStyleOf(TBorderStyle border)
{
    return WS_EX_CONTROLPARENT | (border == bsDialog ? WS_EX_DLGMODALFRAME : 0);
}

// The font of a form or control at the screen's resolution.
TGdiPtr<HFONT> MakeScreenFont(const TFontSpec& spec)
{
    TFontSpec scaled = spec;
    scaled.height = ScaleToScreen(spec.height);
    return MakeFont(scaled);
}

// The forms whose windows exist, linked through their own memory: a window procedure finds its
// object here by the window's handle. Nothing that another program can write (a window's user
// data, its extra bytes or properties, the parameters of a WM_NCCREATE) ever names an object.
TForm* liveForms = nullptr;
}  // namespace

TForm::TForm(const TFormDesc& desc) : desc_(desc) {}

TForm::~TForm()
{
    // The window goes first, while the form is still known: its controls' windows go with it,
    // and their procedures still find their objects.
    handle_.reset();
    for (TForm** link = &liveForms; *link; link = &(*link)->nextLive_)
        if (*link == this) {
            *link = nextLive_;
            break;
        }
    for (const Item& item : items_)
        delete item.control;
}

WideString TForm::Caption() const
{
    wchar_t text[256] = {};
    GetWindowTextW(Handle(), text, 256);
    return text;
}

TForm* TForm::FromHandle(HWND wnd)
{
    if (!wnd)
        return nullptr;
    for (TForm* form = liveForms; form; form = form->nextLive_)
        if (form->Handle() == wnd)
            return form;
    return nullptr;
}

TControl* TForm::ControlFromHandle(HWND wnd)
{
    if (!wnd)
        return nullptr;
    for (TForm* form = liveForms; form; form = form->nextLive_)
        if (form->Handle())
            if (TControl* control = form->ControlOf(wnd))
                return control;
    return nullptr;
}

bool IsLifetimeMessage(UINT msg)
{
    return msg == WM_NCCREATE || msg == WM_NCDESTROY;
}

void TForm::RegisterWindowClass() const
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW known{};
    known.cbSize = sizeof known;
    if (GetClassInfoExW(instance, desc_.className, &known))
        return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &StaticWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = desc_.className;
    // A dialog's title bar shows no icon: its class has none.
    if (desc_.border != bsDialog) {
        wc.hIcon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, 32, 32, LR_SHARED));
        wc.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, 16, 16, LR_SHARED));
    }
    RegisterClassExW(&wc);
}

Exception TForm::Create(HWND owner)
{
    RegisterWindowClass();
    font_ = MakeScreenFont(*desc_.font);
    // The client size scales with the screen's resolution; the stored position on the screen
    // does not, so the window opens where it was placed.
    RECT outer = {0, 0, ScaleToScreen(desc_.clientWidth), ScaleToScreen(desc_.clientHeight)};
    AdjustWindowRectEx(&outer, StyleOf(desc_.border), FALSE, ExStyleOf(desc_.border));
    const HWND wnd = CreateWindowExW(ExStyleOf(desc_.border), desc_.className, desc_.caption,
                                     StyleOf(desc_.border), desc_.left, desc_.top,
                                     outer.right - outer.left, outer.bottom - outer.top, owner,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
    handle_.reset(wnd);
    if (!wnd)
        return CreateWindowError(desc_.className);
    nextLive_ = liveForms;
    liveForms = this;
    SendMessageW(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);

    items_.Reserve(desc_.controlCount);
    for (size_t i = 0; i < desc_.controlCount; ++i) {
        const Item item{&desc_.controls[i], NewControl(desc_.controls[i])};
        if (item.entry->field)
            item.entry->field(*this, item.control);
        if (item.entry->onClick)
            item.control->OnClick = {item.entry->onClick, this};
        items_.Add(item);
    }
    CreateControls(nullptr, wnd);
    for (const Item& item : items_)
        if (!item.control->Handle())
            return CreateWindowError(Widen(item.entry->name));

    if (desc_.onCreate)
        Application->HandleException(desc_.onCreate(this, this));
    return Exception();
}

// Children are made in tab order: the order of windows is the order Tab walks them in.
void TForm::CreateControls(const char* parent, HWND parentWnd)
{
    // The parent's children, sorted by tab order; equal tab orders keep the table's order.
    TVector<size_t> order;
    for (size_t i = 0; i < items_.Size(); ++i) {
        const char* holder = items_[i].entry->parent;
        if ((holder == nullptr) == (parent == nullptr) && (!holder || strcmp(holder, parent) == 0)) {
            order.Add(i);
            for (size_t at = order.Size() - 1;
                 at > 0 && items_[order[at - 1]].entry->tabOrder > items_[i].entry->tabOrder; --at) {
                order[at] = order[at - 1];
                order[at - 1] = i;
            }
        }
    }

    bool newGroup = true;
    for (const size_t i : order) {
        const TControlEntry& entry = *items_[i].entry;
        TControl& control = *items_[i].control;
        // A group starts at the first control of each parent, at each container and after one:
        // the arrow keys move within a group and wrap at its ends.
        const bool firstOfGroup = newGroup || control.IsContainer();
        newGroup = control.IsContainer();
        // Each of position and size is scaled on its own, as the form's layout was designed.
        const int left = ScaleToScreen(entry.left);
        const int top = ScaleToScreen(entry.top);
        const RECT bounds = {left, top, left + ScaleToScreen(entry.width),
                             top + ScaleToScreen(entry.height)};
        const TFontSpec& spec = entry.font ? *entry.font : *desc_.font;
        control.CreateWnd(*this, parentWnd, kFirstControlId + static_cast<int>(i), entry.caption,
                          bounds, firstOfGroup, FontFor(entry.font), spec);
        if (control.IsContainer())
            CreateControls(entry.name, control.Handle());
    }
}

HFONT TForm::FontFor(const TFontSpec* spec)
{
    if (!spec)
        return font_.get();
    for (const ControlFont* known : controlFonts_)
        if (known->spec == spec)
            return known->font.get();
    ControlFont* made = new ControlFont{spec, MakeScreenFont(*spec)};
    controlFonts_.Add(made);
    return made->font.get();
}

TControl* TForm::FindControl(const char* name) const
{
    for (const Item& item : items_)
        if (strcmp(item.entry->name, name) == 0)
            return item.control;
    return nullptr;
}

TControl* TForm::ControlOf(HWND wnd) const
{
    for (const Item& item : items_)
        if (item.control->Handle() == wnd)
            return item.control;
    return nullptr;
}

void TForm::Place()
{
    if (desc_.position != poMainFormCenter || !Application->MainForm()
        || Application->MainForm() == this)
        return;
    RECT main, own;
    GetWindowRect(Application->MainForm()->Handle(), &main);
    GetWindowRect(Handle(), &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    const int left = main.left + ((main.right - main.left) - width) / 2;
    const int top = main.top + ((main.bottom - main.top) - height) / 2;
    SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Show()
{
    Place();
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    focus_ = nullptr;
    if (GetActiveWindow() == Handle())
        RestoreFocus();
}

void TForm::SaveFocus()
{
    const HWND focus = GetFocus();
    if (focus && IsChild(Handle(), focus))
        focus_ = focus;
}

void TForm::RestoreFocus()
{
    if (!focus_ || !IsWindow(focus_) || !IsChild(Handle(), focus_))
        focus_ = GetNextDlgTabItem(Handle(), nullptr, FALSE);
    if (focus_)
        SetFocus(focus_);
}

void TForm::Hide()
{
    ShowWindow(Handle(), SW_HIDE);
}

bool TForm::Visible() const
{
    return IsWindowVisible(Handle()) != FALSE;
}

void TForm::Close()
{
    if (modal_) {
        modalResult_ = mrCancel;
    } else if (Application->MainForm() == this) {
        Application->Terminate();
        Hide();
    } else {
        Hide();
    }
}

TModalResult TForm::ShowModal()
{
    modalResult_ = mrNone;
    modal_ = true;
    {
        TModalLock lock(Handle());
        Show();
        while (modalResult_ == mrNone && Application->ProcessMessage()) {
        }
        modal_ = false;
    }  // the other windows are enabled and activated again before this one hides
    Hide();
    return modalResult_;
}

// A window that no form knows is one being made or destroyed by its form: the default
// procedure does that part, WM_NCCREATE and WM_NCDESTROY included.
LRESULT CALLBACK TForm::StaticWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept
{
    TForm* form = FromHandle(wnd);
    if (!form)
        return DefWindowProcW(wnd, msg, wParam, lParam);
    if (IsLifetimeMessage(msg))
        return 0;
    return form->WndProc(msg, wParam, lParam);
}

LRESULT TForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const HWND wnd = Handle();
    switch (msg) {
    case WM_CLOSE:
        Close();
        return 0;
    case WM_COMMAND:
        return Command(wParam, lParam);
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (TControl* control = ControlOf(item.hwndItem))
            return control->DrawItem(item);
        break;
    }
    case WM_CTLCOLORSTATIC:
        return ControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR:
        if (TControl* control = ControlOf(reinterpret_cast<HWND>(wParam)))
            if (HCURSOR cursor = control->Cursor()) {
                SetCursor(cursor);
                return TRUE;
            }
        break;
    case WM_NEXTDLGCTL: {
        // IsDialogMessage moves the focus through this message; only dialogs answer it themselves.
        const HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                         : GetNextDlgTabItem(wnd, GetFocus(), wParam != 0);
        if (next)
            SetFocus(next);
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            SaveFocus();
        else if (!HIWORD(wParam))
            RestoreFocus();
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE && Application->MainForm() == this) {
            Application->Minimize();
            return 0;
        }
        break;
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

LRESULT TForm::Command(WPARAM wParam, LPARAM lParam)
{
    const auto from = reinterpret_cast<HWND>(lParam);
    // The error of a handler ends here, at the application's default error display.
    if (TControl* control = ControlOf(from)) {
        Application->HandleException(control->Command(HIWORD(wParam)));
        return 0;
    }
    // Enter in IsDialogMessage: no button is the default one, so the focused button is pressed.
    if (!from && LOWORD(wParam) == IDOK)
        if (TControl* focused = ControlOf(GetFocus()))
            Application->HandleException(focused->Command(BN_CLICKED));
    return 0;
}

LRESULT TForm::ControlColor(HDC dc, HWND wnd)
{
    const TControl* control = ControlOf(wnd);
    SetTextColor(dc, control ? control->FontColor() : GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

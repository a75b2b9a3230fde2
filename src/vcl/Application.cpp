/*
 * Implements the application object. Initialize registers a window class and makes a zero-size
 * captioned popup that carries the taskbar entry and icon, and owns the forms. Run shows the main
 * form and pumps messages through ProcessMessage until it returns false, then deletes every form.
 * WndProc routes only the application's own window to Dispatch. Dispatch turns the system menu's
 * minimize, restore and close into Minimize, Restore and closing the main form, and passes
 * activation and focus on to the front form. Minimize and Restore share hidden_, so that Restore
 * shows again exactly the forms that Minimize hid.
 */
#include "vcl/Application.h"

#include "vcl/Exception.h"
#include "vcl/Modal.h"

namespace {
TApplication theApplication;
constexpr const wchar_t* kWindowClass = L"TApplication";
}  // namespace

TApplication* Application = &theApplication;

// Only the last character decides: "Disk full" ends in 'l', which is above '.', so it becomes
// "Disk full."; "Done!" ends in '!', which is below '.', so it stays as it is; an empty message is
// returned unchanged.
WideString ErrorText(const WideString& message)
{
    // wchar_t is unsigned here, so the comparison is in character code order.
    if (!message.empty() && message.back() > L'.')
        return message + L".";
    return message;
}

void TApplication::Initialize()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &WndProc;
    wc.hInstance = instance;
    wc.lpszClassName = kWindowClass;
    wc.hIcon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, 32, 32, LR_SHARED));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, 16, 16, LR_SHARED));
    RegisterClassExW(&wc);
    // A popup with a caption but no size: it is on the taskbar, yet nothing of it shows.
    const int left = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int top = GetSystemMetrics(SM_CYSCREEN) / 2;
    handle_.reset(CreateWindowExW(0, kWindowClass, title_.c_str(),
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX
                                      | WS_CLIPSIBLINGS,
                                  left, top, 0, 0, nullptr, nullptr, instance, nullptr));
    // The failure is kept rather than shown: CreateForm makes no form once startError_ is set, and
    // Run reports it.
    if (!handle_)
        startError_ = CreateWindowError(kWindowClass);
}

void TApplication::SetTitle(const WideString& title)
{
    title_ = title;
    // Before Initialize there is no window yet; the stored title is the one used when the window
    // is made.
    if (Handle())
        SetWindowTextW(Handle(), title_.c_str());
}

void TApplication::Run()
{
    if (startError_) {
        ShowException(startError_.Message());
        exitCode_ = 1;
    } else if (mainForm_) {
        // SW_SHOWNA shows the taskbar window without activating it, so the main form shown next
        // takes the activation.
        ShowWindow(Handle(), SW_SHOWNA);
        mainForm_->Show();
        while (ProcessMessage()) {
        }
    }
    // Forms are destroyed last first, the main form at the end.
    while (!forms_.Empty())
        forms_.DeleteLast();
    // The main form was deleted with the others, so the pointer must not outlive it.
    mainForm_ = nullptr;
}

void TApplication::Terminate()
{
    // PostQuitMessage makes GetMessageW return 0, which ends the loop; once terminated_ is set,
    // nothing is left to stop.
    if (!terminated_)
        PostQuitMessage(0);
}

bool TApplication::ProcessMessage()
{
    if (terminated_)
        return false;
    MSG msg;
    // A return of 0 (WM_QUIT) and a return of -1 (an error) both end the loop.
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
        terminated_ = true;
        return false;
    }
    // Dialog keys (Tab, arrows, Enter) for the active form.
    TForm* form = TForm::FromHandle(GetActiveWindow());
    // When IsDialogMessageW takes a message, it has already handled it, so the message must not be
    // dispatched a second time.
    if (form && IsDialogMessageW(form->Handle(), &msg))
        return true;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

void TApplication::HandleException(const Exception& error) noexcept
{
    if (error)
        ShowException(error.Message());
}

void TApplication::ShowException(const WideString& message)
{
    TModalLock lock;
    MessageBoxW(Handle(), ErrorText(message).c_str(), title_.c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

void TApplication::Minimize()
{
    if (minimized_)
        return;
    // The visible forms are recorded before they are hidden, so Restore does not show a form that
    // was already hidden.
    hidden_.Clear();
    for (TForm* form : forms_)
        if (form->Visible()) {
            hidden_.Add(form->Handle());
            form->Hide();
        }
    minimized_ = true;
    ShowWindow(Handle(), SW_MINIMIZE);
}

void TApplication::Restore()
{
    if (!minimized_)
        return;
    minimized_ = false;
    if (IsIconic(Handle()))
        ShowWindow(Handle(), SW_RESTORE);
    for (const HWND wnd : hidden_)
        ShowWindow(wnd, SW_SHOW);
    if (!hidden_.Empty())
        SetForegroundWindow(hidden_.Back());
    hidden_.Clear();
}

TForm* TApplication::FrontForm() const
{
    TForm* front = nullptr;
    // A visible modal form replaces any earlier choice, and the last such form in the list wins;
    // otherwise the first visible form is kept.
    for (TForm* form : forms_)
        if (form->Visible() && (form->Modal() || !front))
            front = form;
    return front;
}

// Until CreateWindowEx returns, and once its destruction has begun, the window is not the
// application's: the default procedure makes and destroys it.
LRESULT CALLBACK TApplication::WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept
{
    if (wnd != theApplication.Handle())
        return DefWindowProcW(wnd, msg, wParam, lParam);
    if (IsLifetimeMessage(msg))
        return 0;
    return theApplication.Dispatch(msg, wParam, lParam);
}

LRESULT TApplication::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SYSCOMMAND:
        // The low four bits of wParam are used by the system, so the command is masked before it
        // is compared.
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            Minimize();
            return 0;
        case SC_RESTORE:
            Restore();
            return 0;
        case SC_CLOSE:
            if (mainForm_)
                mainForm_->Close();
            return 0;
        }
        break;
    case WM_CLOSE:
        if (mainForm_)
            mainForm_->Close();
        return 0;
    case WM_SIZE:
        // This brings the hidden forms back when a restore arrives without SC_RESTORE.
        if (wParam == SIZE_RESTORED && minimized_)
            Restore();
        break;
    // The application's window has nothing to show: the form in front takes the activation
    // and the focus.
    case WM_ACTIVATE:
        // While the application is minimized, the forms are hidden, so activation is not passed
        // on.
        if (LOWORD(wParam) != WA_INACTIVE && !minimized_)
            if (TForm* form = FrontForm()) {
                SetActiveWindow(form->Handle());
                return 0;
            }
        break;
    case WM_SETFOCUS:
        if (TForm* form = FrontForm()) {
            form->RestoreFocus();
            return 0;
        }
        break;
    }
    return DefWindowProcW(Handle(), msg, wParam, lParam);
}

#pragma once
// The application object: its title, its forms and the message loop. Its own window, hidden
// behind zero size, carries the taskbar entry and the icon and owns the forms and the boxes.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/Form.h"
#include "vcl/Handles.h"

class TApplication : public TObject {
public:
    void Initialize();  // makes the application's window

    const std::wstring& Title() const noexcept { return title_; }
    void SetTitle(const std::wstring& title);
    HWND Handle() const noexcept { return handle_.get(); }

    // Makes a form and stores it in `reference` before its OnCreate handler runs. The first
    // form made is the main form; the application owns every form until Run ends.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        forms_.push_back(std::move(form));
        if (!mainForm_)
            mainForm_ = reference;
        reference->Create(Handle());
    }
    TForm* MainForm() const noexcept { return mainForm_; }

    // Shows the main form and processes messages until Terminate; then destroys the forms.
    void Run();
    void Terminate();
    bool Terminated() const noexcept { return terminated_; }
    // Waits for and handles one message; false once the application is told to terminate.
    bool ProcessMessage();

    // The default error display; call it inside a catch block. It lets nothing escape.
    void HandleException() noexcept;
    void ShowException(const std::wstring& message);

    void Minimize();  // hides the forms; the taskbar entry stays
    void Restore();

private:
    static LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
    TForm* FrontForm() const;  // the modal form, else the first visible one

    std::wstring title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    std::vector<HWND> hidden_;  // the forms that Minimize hid
    bool minimized_ = false;
    bool terminated_ = false;
    TWindowPtr handle_;
};

extern TApplication* Application;

// The text that the default error display shows for a message: a period is added when the
// message ends in a character that comes after "." (letters and digits, Latin and Cyrillic).
std::wstring ErrorText(const std::wstring& message);

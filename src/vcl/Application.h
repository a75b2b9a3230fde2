#pragma once
// The application object: its title, its forms and the message loop. Its own window, hidden
// behind zero size, carries the taskbar entry and the icon and owns the forms and the boxes.
#include <windows.h>

#include "vcl/Exception.h"
#include "vcl/Form.h"
#include "vcl/Handles.h"
#include "vcl/Str.h"
#include "vcl/Vector.h"

class TApplication : public TObject {
public:
    void Initialize();  // makes the application's window

    const WideString& Title() const noexcept { return title_; }
    void SetTitle(const WideString& title);
    HWND Handle() const noexcept { return handle_.get(); }

    // Makes a form and stores it in `reference` before its OnCreate handler runs. The first
    // form made is the main form; the application owns every form until Run ends. Once a
    // window of the start-up could not be made, no further form is made: Run reports it.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        if (startError_)
            return;
        Form* form = new Form();
        forms_.Add(form);
        reference = form;
        if (!mainForm_)
            mainForm_ = form;
        startError_ = form->Create(Handle());
    }
    TForm* MainForm() const noexcept { return mainForm_; }

    // Shows the main form and processes messages until Terminate; then destroys the forms.
    // A start-up that failed shows its error instead, and the program ends with ExitCode 1.
    void Run();
    int ExitCode() const noexcept { return exitCode_; }
    void Terminate();
    bool Terminated() const noexcept { return terminated_; }
    // Waits for and handles one message; false once the application is told to terminate.
    bool ProcessMessage();

    // The default error display: shows the error, if there is one, and the program goes on.
    void HandleException(const Exception& error) noexcept;
    void ShowException(const WideString& message);

    void Minimize();  // hides the forms; the taskbar entry stays
    void Restore();

private:
    static LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
    TForm* FrontForm() const;  // the modal form, else the first visible one

    WideString title_;
    TObjectList<TForm> forms_;
    TForm* mainForm_ = nullptr;
    TVector<HWND> hidden_;  // the forms that Minimize hid
    bool minimized_ = false;
    bool terminated_ = false;
    Exception startError_;  // a window of the start-up that Windows did not make
    int exitCode_ = 0;
    TWindowPtr handle_;
};

extern TApplication* Application;

// The text that the default error display shows for a message: a period is added when the
// message ends in a character that comes after "." (letters and digits, Latin and Cyrillic).
WideString ErrorText(const WideString& message);

// Where Karvel's start-up goes, in process: the application window, the main form (its controls
// and the state probe of all eighteen tweaks) and the About dialog, made hidden, and the main
// window shown and painted, which every start pays; then what the dialog's first showing adds,
// its picture decoded. One start per process; scripts/bench runs it a few times, beside the
// floor's same phases (floor_phases).
#include <windows.h>

#include <cstdio>

#include "Unit1.h"
#include "Unit2.h"
#include "vcl/Application.h"

namespace {
double Now()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(f.QuadPart) * 1000;
}
}  // namespace

int main()
{
    const double t0 = Now();
    Application->Initialize();
    Application->SetTitle(L"Karvel");
    const double t1 = Now();
    Application->CreateForm(karvel);
    const double t2 = Now();
    Application->CreateForm(abouts);
    const double t3 = Now();
    // What Run does before its loop: the application's window, then the main form.
    ShowWindow(Application->Handle(), SW_SHOWNA);
    karvel->Show();
    UpdateWindow(karvel->Handle());
    const double t4 = Now();
    abouts->Image1->Picture();
    const double t5 = Now();
    std::printf("forms: application window %6.1f ms, main form with probe %6.1f ms, "
                "About dialog made hidden %6.1f ms, main form shown %6.1f ms; at the "
                "dialog's first showing, picture decoded %6.1f ms\n",
                t1 - t0, t2 - t1, t3 - t2, t4 - t3, t5 - t4);
    return 0;
}

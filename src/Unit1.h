#pragma once
// The main window: three groups of six tweak buttons, the About button and the Exit button.
//
// The window is built from the control table in Unit1.cpp. Each control's dialog ID is its index
// in that table + 100, and the table lists the controls in the order of the fields below:
// Gsyst 100, pages 101, watss 102, ntffs 103, dlls 104, users 105, votts 106, exps 107,
// animates 108, strelki 109, nodob 110, resst 111, dekstop 112, zastavka 113, statss 114,
// loggoff 115, docs 116, uus 117, podzkaz 118, pzadach 119, proggs 120, abst 121, exit 122.
// The window class is "Tkarvel".
#include "vcl/BitBtn.h"
#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/GroupBox.h"

class Tkarvel : public TForm {
public:
    Tkarvel();

    TGroupBox* Gsyst = nullptr;
    TButton* pages = nullptr;
    TButton* watss = nullptr;
    TButton* ntffs = nullptr;
    TButton* dlls = nullptr;
    TButton* users = nullptr;
    TButton* votts = nullptr;
    TGroupBox* exps = nullptr;
    TButton* animates = nullptr;
    TButton* strelki = nullptr;
    TButton* nodob = nullptr;
    TButton* resst = nullptr;
    TButton* dekstop = nullptr;
    TButton* zastavka = nullptr;
    TGroupBox* statss = nullptr;
    TButton* loggoff = nullptr;
    TButton* docs = nullptr;
    TButton* uus = nullptr;
    TButton* podzkaz = nullptr;
    TButton* pzadach = nullptr;
    TButton* proggs = nullptr;
    TBitBtn* abst = nullptr;
    TBitBtn* exit = nullptr;

    Exception pagesClick(TObject* Sender);
    Exception watssClick(TObject* Sender);
    Exception ntffsClick(TObject* Sender);
    Exception dllsClick(TObject* Sender);
    Exception vottsClick(TObject* Sender);
    Exception usersClick(TObject* Sender);
    Exception animatesClick(TObject* Sender);
    Exception strelkiClick(TObject* Sender);
    Exception resstClick(TObject* Sender);
    Exception dekstopClick(TObject* Sender);
    Exception zastavkaClick(TObject* Sender);
    Exception loggoffClick(TObject* Sender);
    Exception nodobClick(TObject* Sender);
    Exception docsClick(TObject* Sender);
    Exception uusClick(TObject* Sender);
    Exception podzkazClick(TObject* Sender);
    Exception pzadachClick(TObject* Sender);
    Exception proggsClick(TObject* Sender);
    void FormCreate(TObject* Sender);
    void abstClick(TObject* Sender);
};

extern Tkarvel* karvel;

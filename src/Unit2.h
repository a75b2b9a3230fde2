#pragma once
// The About dialog: a description, a compatibility note, a picture and a link to the web site.
//
// The window is built from the control table in Unit2.cpp, in the order of the fields below
// (dialog IDs from 100): Image1 100, StaticText1 101, Label1 102, Label2 103, Label3 104,
// Label4 105, Label5 106, cmdOk 107. The window class is "Tabouts".
#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/StaticText.h"

class Tabouts : public TForm {
public:
    Tabouts();

    TImage* Image1 = nullptr;
    TStaticText* StaticText1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TButton* cmdOk = nullptr;

    void Label5Click(TObject* Sender);
    void cmdOkClick(TObject* Sender);
};

extern Tabouts* abouts;

// The web site that Label5 opens; Label5 itself shows only its host name.
extern const char siteUrl[];

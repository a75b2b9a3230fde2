#pragma once
// The description a form is built from: the window's properties and a table of control
// entries. A unit keeps its form's description as constant data beside the form's class.
#include <windows.h>

#include <cstddef>

#include "vcl/BitBtn.h"
#include "vcl/Classes.h"
#include "vcl/Font.h"
#include "vcl/Label.h"

class TForm;
class TControl;

enum TControlKind { ckGroupBox, ckButton, ckBitBtn, ckLabel, ckStaticText, ckImage };
enum TBorderStyle { bsSingle, bsDialog };
enum TPosition { poDesigned, poMainFormCenter };

// Stores a new control in the form's field; made by Field<&TMyForm::name>.
using TFieldBinder = void (*)(TForm& form, TControl* control);
// Calls a handler of the form; made by Event<&TMyForm::nameClick>.
using TFormEvent = void (*)(TForm& form, TObject* sender);

// One control of a form. Positions are in pixels within the parent's client area; the tab order
// counts within the parent. The control's dialog ID is its index in the table + 100.
struct TControlEntry {
    TControlKind kind;
    TFieldBinder field;
    const char* name;
    const char* parent;  // the name of the holding control; nullptr: the form itself
    const wchar_t* caption;
    int left, top, width, height;
    int tabOrder;
    TFormEvent onClick;
    TBitBtnKind bitBtnKind = bkCustom;
    const TFontSpec* font = nullptr;  // nullptr: the form's font
    TCursor cursor = crDefault;       // a label's mouse pointer
    const wchar_t* picture = nullptr; // an image's picture: a JPEG stored as an RCDATA resource
};

constexpr int kFirstControlId = 100;

struct TFormDesc {
    const wchar_t* className;  // the window class, found by other programs
    const wchar_t* caption;
    TBorderStyle border;
    TPosition position;
    int left, top;                   // outer top-left on the screen (poDesigned)
    int clientWidth, clientHeight;
    TFormEvent onCreate;
    const TControlEntry* controls;
    std::size_t controlCount;
    const TFontSpec* font = &kDefaultFont;
};

namespace detail {
template <class> struct MemberTraits;
template <class Form, class Value> struct MemberTraits<Value Form::*> {
    using FormType = Form;
    using ValueType = Value;
};
}  // namespace detail

template <auto Member>
void Field(TForm& form, TControl* control)
{
    using Traits = detail::MemberTraits<decltype(Member)>;
    using Control = std::remove_pointer_t<typename Traits::ValueType>;
    static_cast<typename Traits::FormType&>(form).*Member = &dynamic_cast<Control&>(*control);
}

template <auto Method>
void Event(TForm& form, TObject* sender)
{
    using Form = typename detail::MemberTraits<decltype(Method)>::FormType;
    (static_cast<Form&>(form).*Method)(sender);
}

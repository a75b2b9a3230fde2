#pragma once
// The description a form is built from: the window's properties and a table of control
// entries. A unit keeps its form's description as constant data beside the form's class.
#include <windows.h>

#include <stddef.h>

#include <type_traits>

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
// Calls a handler of the form (`form` is the TForm) and returns its error, if any; made by
// Event<&TMyForm::nameClick>.
using TFormEvent = TNotifyEvent::Code;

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
    size_t controlCount;
    const TFontSpec* font = &kDefaultFont;
};

namespace detail {
template <class> struct MemberTraits;
template <class Form, class Value> struct MemberTraits<Value Form::*> {
    using FormType = Form;
    using ValueType = Value;
};
}  // namespace detail

// The table's entry gives the control's kind, and the field's type must be that kind's class
// (or a base of it): the control is made from the entry, so the conversion is exact.
template <auto Member>
void Field(TForm& form, TControl* control)
{
    using Traits = detail::MemberTraits<decltype(Member)>;
    using Control = std::remove_pointer_t<typename Traits::ValueType>;
    static_cast<typename Traits::FormType&>(form).*Member = static_cast<Control*>(control);
}

// A handler returns the error that stopped it (Exception), or nothing when it cannot fail.
template <auto Method>
Exception Event(void* form, TObject* sender)
{
    using Form = typename detail::MemberTraits<decltype(Method)>::FormType;
    Form& self = static_cast<Form&>(*static_cast<TForm*>(form));
    if constexpr (std::is_void_v<decltype((self.*Method)(sender))>) {
        (self.*Method)(sender);
        return Exception();
    } else {
        return (self.*Method)(sender);
    }
}

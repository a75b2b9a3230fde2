#pragma once
// The roots of the class library: the base object, errors as values and the shape of an event
// handler.
#include "vcl/Exception.h"

class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler: a function and the object it belongs to (a form, for the handlers that a
// form's table names). It returns the error that stopped it, or none.
struct TNotifyEvent {
    using Code = Exception (*)(void* data, TObject* sender);
    Code code = nullptr;
    void* data = nullptr;

    explicit operator bool() const noexcept { return code != nullptr; }
    Exception operator()(TObject* sender) const { return code(data, sender); }
};

// Modal results of a form shown with ShowModal.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

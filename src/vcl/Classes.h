#pragma once
// The roots of the class library: the base object and the shape of an event handler.
#include <functional>

class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler: takes the event's sender and returns nothing.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Modal results of a form shown with ShowModal.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

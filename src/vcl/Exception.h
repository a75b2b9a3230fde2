#pragma once
// The error of the class library: what went wrong, as a message for the user. It travels as a
// value, returned from the place where it happened up to the application's default error
// display; a default-made Exception is no error.
#include "vcl/Str.h"

class Exception {
public:
    Exception() noexcept = default;
    explicit Exception(WideString message) : message_(static_cast<WideString&&>(message)), raised_(true) {}

    explicit operator bool() const noexcept { return raised_; }
    const WideString& Message() const noexcept { return message_; }

private:
    WideString message_;
    bool raised_ = false;
};

// Builds a message from an ASCII pattern with one %s, such as "Failed to get data for '%s'".
WideString FormatMessageText(const char* pattern, const char* arg);

// The error of a window (a form's, a control's, the application's) that Windows did not make.
Exception CreateWindowError(const WideString& name);

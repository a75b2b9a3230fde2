#pragma once
#include <exception>
#include <string>

// The base error class of the class library: an error with a message for the user.
class Exception : public std::exception {
public:
    explicit Exception(std::wstring message) : message_(std::move(message)) {}
    const std::wstring& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return "Exception"; }

private:
    std::wstring message_;
};

// Builds a message from an ASCII pattern with one %s, such as "Failed to get data for '%s'".
std::wstring FormatMessageText(const char* pattern, const std::string& arg);

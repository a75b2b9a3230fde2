#pragma once
// Strings of the class library: a counted, NUL-terminated copy of a text on the C heap.
// AnsiString holds registry paths, names and texts (ASCII); WideString the texts that a person
// reads. A string always grows: memory that cannot be had ends the process (vcl/Memory.h).
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "vcl/Memory.h"

template <class C>
class TStr {
public:
    TStr() noexcept = default;
    TStr(const C* text) { Append(text, Length(text)); }
    TStr(const C* text, size_t length) { Append(text, length); }
    TStr(const TStr& other) { Append(other.data_, other.size_); }
    TStr(TStr&& other) noexcept : data_(other.data_), size_(other.size_)
    {
        other.data_ = nullptr;
        other.size_ = 0;
    }
    ~TStr() { free(data_); }
    TStr& operator=(TStr other) noexcept
    {
        C* data = data_;
        data_ = other.data_;
        other.data_ = data;
        size_t size = size_;
        size_ = other.size_;
        other.size_ = size;
        return *this;
    }

    const C* c_str() const noexcept { return data_ ? data_ : &kEmpty; }
    size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    C operator[](size_t i) const noexcept { return data_[i]; }
    C back() const noexcept { return data_[size_ - 1]; }
    const C* begin() const noexcept { return c_str(); }
    const C* end() const noexcept { return c_str() + size_; }

    TStr& operator+=(const TStr& tail) { return Append(tail.c_str(), tail.size_); }
    TStr& operator+=(const C* tail) { return Append(tail, Length(tail)); }
    TStr& operator+=(C c) { return Append(&c, 1); }
    friend TStr operator+(TStr head, const TStr& tail) { return static_cast<TStr&&>(head += tail); }
    friend TStr operator+(TStr head, const C* tail) { return static_cast<TStr&&>(head += tail); }

    bool operator==(const C* text) const noexcept { return Equals(text, Length(text)); }
    bool operator==(const TStr& other) const noexcept { return Equals(other.c_str(), other.size_); }
    bool operator!=(const C* text) const noexcept { return !(*this == text); }
    bool operator!=(const TStr& other) const noexcept { return !(*this == other); }
    friend bool operator==(const C* text, const TStr& s) noexcept { return s == text; }
    friend bool operator!=(const C* text, const TStr& s) noexcept { return !(s == text); }

private:
    static size_t Length(const char* text) { return text ? strlen(text) : 0; }
    static size_t Length(const wchar_t* text) { return text ? wcslen(text) : 0; }

    bool Equals(const C* text, size_t size) const noexcept
    {
        return size == size_ && (size == 0 || memcmp(data_, text, size * sizeof(C)) == 0);
    }

    TStr& Append(const C* text, size_t length)
    {
        if (length == 0)
            return *this;
        if (length > SIZE_MAX - size_ - 1)
            OutOfMemoryError();
        // A text inside this string (s += s) moves with it: its place is kept as an offset.
        const uintptr_t at = reinterpret_cast<uintptr_t>(text);
        const uintptr_t start = reinterpret_cast<uintptr_t>(data_);
        const bool own = data_ && at >= start && at <= start + size_ * sizeof(C);
        const size_t offset = own ? (at - start) / sizeof(C) : 0;
        C* data = static_cast<C*>(ReallocMemory(data_, size_ + length + 1, sizeof(C)));
        if (own)
            text = data + offset;
        memcpy(data + size_, text, length * sizeof(C));
        size_ += length;
        data[size_] = 0;
        data_ = data;
        return *this;
    }

    static constexpr C kEmpty = 0;
    C* data_ = nullptr;
    size_t size_ = 0;
};

using AnsiString = TStr<char>;
using WideString = TStr<wchar_t>;

// An ASCII text (registry names, the registry's messages) as a text for the user interface.
inline WideString Widen(const char* text)
{
    WideString wide;
    for (; text && *text; ++text)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return wide;
}

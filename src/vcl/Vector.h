#pragma once
// Arrays of the class library, on the C heap. TVector holds plain values (handles, pointers,
// numbers, bytes) and moves them bytewise; TObjectList owns objects made with new and deletes
// them, the last first. An array always grows: memory that cannot be had ends the process
// (vcl/Memory.h).
#include <stdlib.h>
#include <string.h>

#include <type_traits>

#include "vcl/Memory.h"

template <class T>
class TVector {
    static_assert(std::is_trivially_copyable_v<T>, "TVector holds plain values only");

public:
    TVector() noexcept = default;
    ~TVector() { free(items_); }
    TVector(const TVector&) = delete;
    TVector& operator=(const TVector&) = delete;

    size_t Size() const noexcept { return count_; }
    bool Empty() const noexcept { return count_ == 0; }
    T* Data() noexcept { return items_; }
    const T* Data() const noexcept { return items_; }
    T& operator[](size_t i) noexcept { return items_[i]; }
    const T& operator[](size_t i) const noexcept { return items_[i]; }
    T& Back() noexcept { return items_[count_ - 1]; }
    T* begin() noexcept { return items_; }
    T* end() noexcept { return items_ + count_; }
    const T* begin() const noexcept { return items_; }
    const T* end() const noexcept { return items_ + count_; }

    void Reserve(size_t capacity)
    {
        if (capacity <= capacity_)
            return;
        items_ = static_cast<T*>(ReallocMemory(items_, capacity, sizeof(T)));
        capacity_ = capacity;
    }
    void Add(const T& item)
    {
        if (count_ == capacity_)
            Reserve(capacity_ ? capacity_ * 2 : 8);
        items_[count_++] = item;
    }
    // Resizes to `count` items; new items are zero bytes.
    void Resize(size_t count)
    {
        Reserve(count);
        if (count > count_)
            memset(static_cast<void*>(items_ + count_), 0, (count - count_) * sizeof(T));
        count_ = count;
    }
    void PopBack() noexcept { --count_; }
    void Clear() noexcept { count_ = 0; }
    // Gives the memory back too.
    void Release() noexcept
    {
        free(items_);
        items_ = nullptr;
        count_ = capacity_ = 0;
    }
    void Swap(TVector& other) noexcept
    {
        TVector::Exchange(items_, other.items_);
        TVector::Exchange(count_, other.count_);
        TVector::Exchange(capacity_, other.capacity_);
    }

private:
    template <class V>
    static void Exchange(V& a, V& b) noexcept
    {
        V t = a;
        a = b;
        b = t;
    }

    T* items_ = nullptr;
    size_t count_ = 0;
    size_t capacity_ = 0;
};

template <class T>
class TObjectList {
public:
    TObjectList() noexcept = default;
    ~TObjectList() { Clear(); }
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;

    size_t Size() const noexcept { return items_.Size(); }
    bool Empty() const noexcept { return items_.Empty(); }
    T* operator[](size_t i) const noexcept { return items_[i]; }
    T* const* begin() const noexcept { return items_.begin(); }
    T* const* end() const noexcept { return items_.end(); }

    void Reserve(size_t capacity) { items_.Reserve(capacity); }
    void Add(T* item) { items_.Add(item); }  // takes `item` over
    void DeleteLast()
    {
        T* last = items_.Back();
        items_.PopBack();
        delete last;
    }
    void Clear()
    {
        while (!items_.Empty())
            DeleteLast();
        items_.Release();
    }

private:
    TVector<T*> items_;
};

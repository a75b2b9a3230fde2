#pragma once
// Arrays of the class library, on the C heap. TVector holds plain values (handles, pointers,
// numbers, bytes) and moves them bytewise; TObjectList owns objects made with new and deletes
// them, the last first. Out of memory, Add and Resize return false and change nothing.
#include <stdlib.h>
#include <string.h>

#include <type_traits>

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

    bool Reserve(size_t capacity)
    {
        if (capacity <= capacity_)
            return true;
        T* items = static_cast<T*>(realloc(items_, capacity * sizeof(T)));
        if (!items)
            return false;
        items_ = items;
        capacity_ = capacity;
        return true;
    }
    bool Add(const T& item)
    {
        if (count_ == capacity_ && !Reserve(capacity_ ? capacity_ * 2 : 8))
            return false;
        items_[count_++] = item;
        return true;
    }
    // Resizes to `count` items; new items are zero bytes.
    bool Resize(size_t count)
    {
        if (!Reserve(count))
            return false;
        if (count > count_)
            memset(static_cast<void*>(items_ + count_), 0, (count - count_) * sizeof(T));
        count_ = count;
        return true;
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

    bool Reserve(size_t capacity) { return items_.Reserve(capacity); }
    // Takes `item` over; when it cannot be stored, deletes it and returns false.
    bool Add(T* item)
    {
        if (items_.Add(item))
            return true;
        delete item;
        return false;
    }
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

#pragma once
#include <windows.h>

#include <stddef.h>

#include "vcl/Vector.h"

// A JPEG picture decoded with libjpeg into rows ready for a 24-bit DIB: blue, green, red,
// top row first, each row padded to a multiple of 4 bytes. A picture that fails to decode
// leaves the object empty; nothing is thrown and nothing ends the process.
class TJPEGImage {
public:
    // Decodes the bytes of a JPEG file. Returns false, and leaves the picture empty, when the
    // data is not a complete, sound JPEG (truncated or corrupted data included).
    bool LoadFromMemory(const void* data, size_t size);
    // The same from a resource of type RCDATA in the given module.
    bool LoadFromResource(HINSTANCE module, const wchar_t* name);
    void Clear() noexcept;

    bool Empty() const noexcept { return width_ == 0; }
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    int Stride() const noexcept { return stride_; }  // bytes per row
    const unsigned char* Bits() const noexcept { return bits_.Data(); }
    // The colour of one pixel as a COLORREF (for tests and checks); 0 outside the picture.
    COLORREF Pixel(int x, int y) const noexcept;
    // The header that describes Bits() to StretchDIBits / SetDIBitsToDevice (top-down).
    BITMAPINFO Info() const noexcept;

private:
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    TVector<unsigned char> bits_;
};

#include "vcl/Jpeg.h"

#include <limits.h>
#include <setjmp.h>
#include <stdio.h>  // jpeglib.h uses FILE and size_t without including their headers

#include <jpeglib.h>
#include <jerror.h>

#include "vcl/Memory.h"

namespace {

// libjpeg's own error_exit ends the process; this one jumps back to the decoder instead.
struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// A picture that cannot be decoded is no picture; memory that cannot be had is what it is
// everywhere in the program.
[[noreturn]] void OnError(j_common_ptr cinfo)
{
    if (cinfo->err->msg_code == JERR_OUT_OF_MEMORY)
        OutOfMemoryError();
    longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings (premature end of data, corrupt entropy data) are counted, never printed: a
// picture that needed one is not taken.
void OnMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        ++cinfo->err->num_warnings;
}

void OnOutputMessage(j_common_ptr) {}

// No message is ever put into words, so the texts that jpeg_std_error() would bring along
// (some 5 KiB of them) stay out of the program.
void OnFormatMessage(j_common_ptr, char* buffer) { buffer[0] = '\0'; }

// At the start of each picture, as libjpeg's own manager does.
void OnReset(j_common_ptr cinfo)
{
    cinfo->err->num_warnings = 0;
    cinfo->err->msg_code = 0;
}

// A picture larger than this is not what a dialog shows; it is a damaged header.
constexpr long long kMaxPixels = 16LL * 1024 * 1024;

// Holds no C++ object with a destructor between setjmp and longjmp: only libjpeg's C frames
// are left by the jump. `rows` is sized before any row is decoded.
bool Decode(const unsigned char* data, unsigned long size, TVector<unsigned char>& rows,
            int& width, int& height, int& stride)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    err.pub = jpeg_error_mgr{};  // no tracing, no warnings yet, no message table
    err.pub.error_exit = OnError;
    err.pub.emit_message = OnMessage;
    err.pub.output_message = OnOutputMessage;
    err.pub.format_message = OnFormatMessage;
    err.pub.reset_error_mgr = OnReset;
    cinfo.err = &err.pub;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || err.pub.num_warnings != 0) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const long long pixels = static_cast<long long>(cinfo.image_width) * cinfo.image_height;
    if (pixels <= 0 || pixels > kMaxPixels) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_EXT_BGR;  // the byte order of a 24-bit DIB
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    width = static_cast<int>(cinfo.output_width);
    height = static_cast<int>(cinfo.output_height);
    stride = (width * 3 + 3) & ~3;
    rows.Resize(static_cast<size_t>(stride) * height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rows.Data() + static_cast<size_t>(stride) * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    const bool clean = err.pub.num_warnings == 0;
    jpeg_destroy_decompress(&cinfo);
    return clean;
}

}  // namespace

bool TJPEGImage::LoadFromMemory(const void* data, size_t size)
{
    Clear();
    if (data == nullptr || size < 4 || size > ULONG_MAX)
        return false;
    TVector<unsigned char> rows;
    int width = 0, height = 0, stride = 0;
    if (!Decode(static_cast<const unsigned char*>(data), static_cast<unsigned long>(size), rows,
                width, height, stride))
        return false;
    bits_.Swap(rows);
    width_ = width;
    height_ = height;
    stride_ = stride;
    return true;
}

bool TJPEGImage::LoadFromResource(HINSTANCE module, const wchar_t* name)
{
    Clear();
    // A resource is part of the loaded module: nothing to free.
    HRSRC info = FindResourceW(module, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (info == nullptr)
        return false;
    HGLOBAL handle = LoadResource(module, info);
    const void* data = handle ? LockResource(handle) : nullptr;
    if (data == nullptr)
        return false;
    return LoadFromMemory(data, SizeofResource(module, info));
}

void TJPEGImage::Clear() noexcept
{
    width_ = height_ = stride_ = 0;
    bits_.Release();
}

COLORREF TJPEGImage::Pixel(int x, int y) const noexcept
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    const unsigned char* p = bits_.Data() + static_cast<size_t>(stride_) * y + 3 * x;
    return RGB(p[2], p[1], p[0]);
}

BITMAPINFO TJPEGImage::Info() const noexcept
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

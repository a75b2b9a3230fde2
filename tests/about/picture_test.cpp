/*
 * Checks the About picture twice: ReadFrame parses the raw resource bytes up to the JPEG frame
 * header, and TJPEGImage decodes them into pixels. PictureBytes copies the resource linked into
 * this test, and the later cases truncate, overwrite or randomly damage copies of those bytes. For
 * each damaged copy the decoder must either fail and leave the picture empty, or give a picture of
 * nonzero size. FindMarker gives the offsets to damage by a plain search for the first 0xFF
 * followed by the wanted marker byte.
 */
#include <doctest/doctest.h>

#include <windows.h>

#include <cstdint>
#include <vector>

#include "vcl/Jpeg.h"

// The picture is linked into this test from the same resource script as into the program.
namespace {

std::vector<unsigned char> PictureBytes()
{
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(self, L"ABOUT_JPEG", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    REQUIRE(info != nullptr);
    const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(self, info)));
    REQUIRE(data != nullptr);
    // The vector copies the resource's bytes, so callers can edit their own copy freely.
    return {data, data + SizeofResource(self, info)};
}

struct Frame {
    int marker = 0;  // 0xC0 for baseline
    int precision = 0, height = 0, width = 0, components = 0;
};

// Walks the marker segments from SOI to the first start-of-frame marker.
Frame ReadFrame(const std::vector<unsigned char>& jpg)
{
    Frame frame;
    REQUIRE(jpg.size() > 4);
    REQUIRE(jpg[0] == 0xFF);
    REQUIRE(jpg[1] == 0xD8);
    std::size_t at = 2;
    while (at + 4 <= jpg.size()) {
        REQUIRE(jpg[at] == 0xFF);
        const int marker = jpg[at + 1];
        // The big-endian length counts its own two bytes but not the two marker bytes, hence the
        // payload at at + 4 and the step of 2 + length; e.g. FF E0 00 10 at offset 2 spans 18
        // bytes, so the next marker sits at 20.
        const std::size_t length = (jpg[at + 2] << 8) | jpg[at + 3];
        // C4 (Huffman table), C8 (reserved) and CC (arithmetic conditioning) lie in the C0 to CF
        // range but carry no frame header.
        const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                             marker != 0xC8 && marker != 0xCC;
        if (isFrame) {
            REQUIRE(at + 2 + length <= jpg.size());
            const unsigned char* p = &jpg[at + 4];
            frame.marker = marker;
            frame.precision = p[0];
            // The frame header stores height before width, each as two big-endian bytes.
            frame.height = (p[1] << 8) | p[2];
            frame.width = (p[3] << 8) | p[4];
            frame.components = p[5];
            return frame;
        }
        REQUIRE(marker != 0xDA);  // a scan before any frame header
        at += 2 + length;
    }
    FAIL("no start-of-frame marker");
    return frame;
}

std::size_t FindMarker(const std::vector<unsigned char>& jpg, unsigned char marker)
{
    for (std::size_t i = 0; i + 1 < jpg.size(); ++i)
        if (jpg[i] == 0xFF && jpg[i + 1] == marker)
            return i;
    FAIL("marker not found");
    return 0;
}

bool Decodes(const std::vector<unsigned char>& jpg, TJPEGImage& picture)
{
    return picture.LoadFromMemory(jpg.data(), jpg.size());
}

}  // namespace

TEST_CASE("the About picture is a baseline JPEG of 209 x 157 pixels with three components")
{
    const Frame frame = ReadFrame(PictureBytes());
    CHECK(frame.marker == 0xC0);  // SOF0: baseline DCT
    CHECK(frame.precision == 8);
    CHECK(frame.width == 209);
    CHECK(frame.height == 157);
    CHECK(frame.components == 3);
}

TEST_CASE("the embedded picture decodes to 209 x 157 pixels of 24-bit colour")
{
    TJPEGImage picture;
    REQUIRE(picture.LoadFromResource(GetModuleHandleW(nullptr), L"ABOUT_JPEG"));
    CHECK(picture.Width() == 209);
    CHECK(picture.Height() == 157);
    CHECK(picture.Stride() == 628);  // 209 * 3 = 627, padded to a multiple of 4

    const BITMAPINFO info = picture.Info();
    CHECK(info.bmiHeader.biBitCount == 24);
    CHECK(info.bmiHeader.biWidth == 209);
    CHECK(info.bmiHeader.biHeight == -157);  // top-down

    // The ground is blue at the corners; the spanner's shaft across the middle is light steel.
    for (auto [x, y] : {std::pair{2, 2}, std::pair{204, 134}, std::pair{2, 134}}) {
        const COLORREF c = picture.Pixel(x, y);
        CAPTURE(x);
        CAPTURE(y);
        CHECK(GetBValue(c) > GetRValue(c) + 40);
    }
    const COLORREF steel = picture.Pixel(100, 72);
    CHECK(GetRValue(steel) > 150);
    CHECK(GetGValue(steel) > 150);
    CHECK(GetBValue(steel) > 150);
}

TEST_CASE("a truncated JPEG decodes to a failure and leaves the picture empty")
{
    const std::vector<unsigned char> whole = PictureBytes();
    const std::size_t scan = FindMarker(whole, 0xDA);
    // The cuts run from empty, through the bare SOI and the headers, to the scan start and points
    // inside the coded data.
    for (std::size_t size : {std::size_t{0}, std::size_t{2}, std::size_t{20}, scan, scan + 40,
                             whole.size() / 2, whole.size() - 100, whole.size() - 2}) {
        CAPTURE(size);
        TJPEGImage picture;
        // A sound picture is loaded first, so Empty() below shows that a failed load clears the
        // earlier contents.
        REQUIRE(picture.LoadFromResource(GetModuleHandleW(nullptr), L"ABOUT_JPEG"));
        const std::vector<unsigned char> cut(whole.begin(), whole.begin() + size);
        CHECK_FALSE(Decodes(cut, picture));
        CHECK(picture.Empty());
        CHECK(picture.Width() == 0);
    }
}

TEST_CASE("a corrupted JPEG decodes to a failure")
{
    const std::vector<unsigned char> whole = PictureBytes();

    SUBCASE("not a JPEG at all")
    {
        std::vector<unsigned char> jpg = whole;
        jpg[0] = 'B';
        jpg[1] = 'M';
        TJPEGImage picture;
        CHECK_FALSE(Decodes(jpg, picture));
    }
    SUBCASE("a frame of no rows")
    {
        std::vector<unsigned char> jpg = whole;
        const std::size_t sof = FindMarker(jpg, 0xC0);
        // After the two marker bytes come the length (sof + 2, + 3) and the precision (sof + 4),
        // so these two bytes are the height.
        jpg[sof + 5] = 0;
        jpg[sof + 6] = 0;
        TJPEGImage picture;
        CHECK_FALSE(Decodes(jpg, picture));
    }
    SUBCASE("a Huffman table that over-fills its code lengths")
    {
        std::vector<unsigned char> jpg = whole;
        const std::size_t dht = FindMarker(jpg, 0xC4);
        for (int i = 0; i < 16; ++i)
            jpg[dht + 5 + i] = 0xFF;  // 16 counts of 255 codes each
        TJPEGImage picture;
        CHECK_FALSE(Decodes(jpg, picture));
    }
    SUBCASE("a marker in the middle of the coded data")
    {
        std::vector<unsigned char> jpg = whole;
        // Halfway between the scan marker and the end of the file, inside the coded data.
        const std::size_t at = (FindMarker(jpg, 0xDA) + jpg.size()) / 2;
        jpg[at] = 0xFF;
        jpg[at + 1] = 0xD5;  // a restart marker where none is due
        TJPEGImage picture;
        CHECK_FALSE(Decodes(jpg, picture));
        CHECK(picture.Empty());
    }
}

TEST_CASE("damaged coded data never crashes: the decoder fails or gives a whole picture")
{
    const std::vector<unsigned char> whole = PictureBytes();
    const std::size_t scan = FindMarker(whole, 0xDA);
    std::uint32_t seed = 12345;
    // A fixed seed for this linear congruential generator makes every run damage the same bytes.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    int failures = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<unsigned char> jpg = whole;
        // Early rounds hit the headers, later ones the coded data.
        const std::size_t from = round < 100 ? 2 : scan;
        // Each round makes 1 to 8 hits (round % 8 + 1); the byte value comes from the generator's
        // high bits, which repeat less often than its low ones.
        for (int hits = 0; hits < 1 + round % 8; ++hits)
            jpg[from + next() % (jpg.size() - from)] = static_cast<unsigned char>(next() >> 24);
        TJPEGImage picture;
        if (Decodes(jpg, picture)) {
            CHECK(picture.Width() * picture.Height() > 0);
            CHECK(picture.Stride() >= picture.Width() * 3);
        } else {
            ++failures;
            CHECK(picture.Empty());
        }
    }
    // At least one damaged copy must be refused, or the rounds would prove nothing about failure
    // handling.
    CHECK(failures > 0);
    // The program keeps running after all of them: a sound picture still decodes.
    TJPEGImage picture;
    // After all the failed decodes, the intact bytes must still decode.
    CHECK(Decodes(whole, picture));
}

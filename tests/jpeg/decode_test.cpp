// The program's JPEG decoder against the full libjpeg-turbo (djpeg) on pictures that are not
// ours: libjpeg-turbo's test pictures and progressive and restart-marked versions made by its
// tools. The build makes the pictures and djpeg's PPM of each (tests/jpeg/CMakeLists.txt).
#include <doctest/doctest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "vcl/Jpeg.h"

namespace {

std::string CasePath(const std::string& name)
{
    const char* dir = std::getenv("JPEG_CASES");
    REQUIRE_MESSAGE(dir != nullptr, "JPEG_CASES names the folder of test pictures");
    return std::string(dir) + "/" + name;
}

std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    REQUIRE_MESSAGE(in.good(), "cannot open ", path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A binary PPM as djpeg writes it: "P6", width, height, 255, one whitespace, RGB rows.
struct Ppm {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

Ppm ReadPpm(const std::string& path)
{
    const std::vector<unsigned char> file = ReadFile(path);
    std::istringstream header(std::string(file.begin(), file.begin() + std::min<std::size_t>(64, file.size())));
    std::string magic;
    int maxval = 0;
    Ppm ppm;
    header >> magic >> ppm.width >> ppm.height >> maxval;
    REQUIRE_MESSAGE((magic == "P6" && maxval == 255 && ppm.width > 0 && ppm.height > 0),
                    path, " is not an 8-bit binary PPM");
    const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
    const std::size_t bytes = static_cast<std::size_t>(ppm.width) * ppm.height * 3;
    REQUIRE(file.size() == start + bytes);
    ppm.rgb.assign(file.begin() + start, file.end());
    return ppm;
}

// Decodes name.jpg with TJPEGImage and counts the pixels that differ from djpeg's name.ppm.
void CheckSamePixels(const std::string& name)
{
    CAPTURE(name);
    const std::vector<unsigned char> data = ReadFile(CasePath(name + ".jpg"));
    const Ppm full = ReadPpm(CasePath(name + ".ppm"));
    TJPEGImage image;
    REQUIRE(image.LoadFromMemory(data.data(), data.size()));
    REQUIRE(image.Width() == full.width);
    REQUIRE(image.Height() == full.height);
    int differ = 0;
    std::string first;
    for (int y = 0; y < full.height; ++y) {
        for (int x = 0; x < full.width; ++x) {
            const unsigned char* p = &full.rgb[(static_cast<std::size_t>(y) * full.width + x) * 3];
            const COLORREF ours = image.Pixel(x, y);
            if (ours != RGB(p[0], p[1], p[2]) && differ++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    }
    CHECK_MESSAGE(differ == 0, differ, " pixels differ from the full library's, the first at ", first);
}

}  // namespace

TEST_CASE("libjpeg-turbo's pictures decode to the full library's pixels")
{
    // Baseline 4:2:0 (two pictures), progressive 4:2:0 and 4:4:4, baseline 4:2:2 with restarts.
    for (const char* name : {"testorig", "testimgint", "prog420", "prog444", "rst422"})
        CheckSamePixels(name);
}

TEST_CASE("pictures the trimmed library leaves out are refused cleanly")
{
    // testimgari.jpg is testimgint.jpg's picture, arithmetic coded: the full library decodes it
    // to the same pixels; ours has no arithmetic decoder and says no without harm.
    CHECK(ReadPpm(CasePath("testimgari.ppm")).rgb == ReadPpm(CasePath("testimgint.ppm")).rgb);
    // testorig12.jpg has 12-bit samples, which neither library decodes.
    const std::vector<unsigned char> good = ReadFile(CasePath("testorig.jpg"));
    for (const std::string name : {"testimgari.jpg", "testorig12.jpg"}) {
        CAPTURE(name);
        const std::vector<unsigned char> data = ReadFile(CasePath(name));
        TJPEGImage image;
        REQUIRE(image.LoadFromMemory(good.data(), good.size()));  // the refusal must clear it
        CHECK_FALSE(image.LoadFromMemory(data.data(), data.size()));
        CHECK(image.Empty());
        CHECK(image.Width() == 0);
    }
    // The decoder is whole afterwards.
    CheckSamePixels("testorig");
}

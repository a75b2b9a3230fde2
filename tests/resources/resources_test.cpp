/*
 * Checks the built program's embedded resources, with the executable found through the
 * KARVEL_PRODUCT_EXE environment variable. Its manifest must ask for the invoker's level, declare
 * DPI awareness and x86, and carry no common-controls dependency. Its version block must name the
 * product, the file version and a description that starts with that name.
 */
#include <doctest/doctest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::wstring ProductExe()
{
    wchar_t path[MAX_PATH] = {};
    // If the variable is unset, the zeroed buffer gives an empty path, and the later REQUIREs on
    // loading fail.
    GetEnvironmentVariableW(L"KARVEL_PRODUCT_EXE", path, MAX_PATH);
    return path;
}

std::string Manifest(const std::wstring& exe)
{
    // Loaded as a data file, so only its resources are mapped and none of its code runs.
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    REQUIRE(module != nullptr);
    std::string text;
    if (HRSRC res = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const auto* data = static_cast<const char*>(LockResource(LoadResource(module, res)));
        // The text is sized by SizeofResource, not by a terminator; a missing resource leaves it
        // empty, so every find below fails.
        text.assign(data, SizeofResource(module, res));
    }
    FreeLibrary(module);
    return text;
}

std::wstring VersionString(const std::wstring& exe, const wchar_t* name)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    REQUIRE(size > 0);
    std::vector<BYTE> block(size);
    REQUIRE(GetFileVersionInfoW(exe.c_str(), 0, size, block.data()));
    void* value = nullptr;
    UINT length = 0;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\041904B0\\") + name;
    // A missing or empty string gives an empty result, which fails the equality checks instead of
    // being read.
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0)
        return std::wstring();
    return static_cast<const wchar_t*>(value);
}

}  // namespace

TEST_CASE("the program's manifest runs it as the user and declares it DPI-aware")
{
    const std::string manifest = Manifest(ProductExe());
    CHECK(manifest.find("level=\"asInvoker\"") != std::string::npos);
    CHECK(manifest.find(">true</dpiAware>") != std::string::npos);
    CHECK(manifest.find("processorArchitecture=\"x86\"") != std::string::npos);
    // The classic controls: no request for Common Controls 6.
    CHECK(manifest.find("Microsoft.Windows.Common-Controls") == std::string::npos);
}

TEST_CASE("the file's properties name the product and its version")
{
    const std::wstring exe = ProductExe();
    CHECK(VersionString(exe, L"ProductName") == L"Karvel");
    CHECK(VersionString(exe, L"FileVersion") == L"1.0.0.0");
    CHECK(VersionString(exe, L"FileDescription").find(L"Karvel") == 0);
}

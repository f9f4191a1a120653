// What Windows shows of Export.exe: the details of its file properties, its
// icon and its manifest, read back through the system's own calls. The executable is the
// build's, or the one EXPORT_EXECUTABLE names (an installed copy).
#include <windows.h>

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const char* utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
    if (n > 1) MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), n);
    return text;
}

std::string Utf8(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring Executable() {
    const char* named = std::getenv("EXPORT_EXECUTABLE");
    return Wide(named && *named ? named : EXPORT_BUILT_EXECUTABLE);
}

class ExecutableDetails : public ::testing::Test {
protected:
    void SetUp() override {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(Executable().c_str(), &ignored);
        ASSERT_GT(size, 0u) << "no version resource in " << Utf8(Executable());
        block.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(Executable().c_str(), 0, size, block.data()));
    }
    // A value of the Russian (UTF-16) string table, as the file's properties show it.
    std::string Value(const wchar_t* name) {
        void* found = nullptr;
        UINT length = 0;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\041904B0\\") + name;
        if (!VerQueryValueW(block.data(), path.c_str(), &found, &length) || length == 0) return "<none>";
        return Utf8(static_cast<const wchar_t*>(found));
    }
    std::vector<char> block;
};

TEST_F(ExecutableDetails, NameTheProductItsMakerAndVersion) {
    EXPECT_EQ(Value(L"ProductName"), "Kestrin Export");
    EXPECT_EQ(Value(L"FileDescription"), "Экспорт в АКБ «Талва»");
    EXPECT_EQ(Value(L"CompanyName"), "ООО «КЕСТРИН-ОРТАВА»");
    EXPECT_EQ(Value(L"LegalCopyright"), "© ООО «КЕСТРИН-ОРТАВА», 2003");
    EXPECT_EQ(Value(L"FileVersion"), EXPORT_VERSION);
    EXPECT_EQ(Value(L"ProductVersion"), EXPORT_VERSION);
    EXPECT_EQ(Value(L"OriginalFilename"), "Export.exe");

    void* found = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &found, &length));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(found);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), EXPORT_VERSION_MAJOR);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), EXPORT_VERSION_MINOR);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    // The table the properties look up: Russian, UTF-16.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &found, &length));
    ASSERT_GE(length, 4u);
    EXPECT_EQ(static_cast<const WORD*>(found)[0], 0x0419);
    EXPECT_EQ(static_cast<const WORD*>(found)[1], 1200);
}

// The icon directory as a resource holds it (GRPICONDIR), entry by entry.
#pragma pack(push, 2)
struct IconEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
struct IconGroup {
    WORD reserved, type, count;
    IconEntry entries[1];
};
#pragma pack(pop)

TEST(ExecutableIcon, IsTheProgramIconInItsFourSizes) {
    HMODULE module =
        LoadLibraryExW(Executable().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    // Explorer and the Start menu take the first icon group.
    HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    ASSERT_NE(group, nullptr);
    const auto* icons = static_cast<const IconGroup*>(LockResource(LoadResource(module, group)));
    ASSERT_NE(icons, nullptr);
    std::vector<int> sizes;
    for (WORD i = 0; i < icons->count; ++i) {
        const IconEntry& entry = icons->entries[i];
        sizes.push_back(entry.width == 0 ? 256 : entry.width);
        EXPECT_EQ(entry.bitCount, 32) << "icon " << i;
        HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3));  // RT_ICON
        ASSERT_NE(image, nullptr) << "icon " << i;
        EXPECT_EQ(SizeofResource(module, image), entry.bytes) << "icon " << i;
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 256}));
    FreeLibrary(module);
}

// The manifest Windows reads as the program starts: long paths, the user's
// own rights, Windows 10 and later.
TEST(ExecutableManifest, DeclaresLongPathsAndTheUsersOwnRights) {
    HMODULE module =
        LoadLibraryExW(Executable().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_NE(found, nullptr) << "no manifest in " << Utf8(Executable());
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, found))),
                               SizeofResource(module, found));
    FreeLibrary(module);
    EXPECT_NE(manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true"
                            "</longPathAware>"),
              std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"), std::string::npos);
    // Nothing else may claim the program's manifest: one resource of that kind.
    EXPECT_EQ(manifest.rfind("<assembly "), manifest.find("<assembly "));
}

}  // namespace

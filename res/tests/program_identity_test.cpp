// tonvia.exe as Windows reads it: the version information Explorer shows, and the manifest as the
// system's own parser takes it (an activation context made from the file), against the project's
// version number.
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "res/version.h"

namespace {

#define WIDE(text) L"" text

std::wstring ProgramPath() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring own(path, length);
  return own.substr(0, own.find_last_of(L"\\/") + 1) + L"tonvia.exe";
}

std::vector<BYTE> VersionBlock() {
  const std::wstring path = ProgramPath();
  DWORD ignored = 0;
  std::vector<BYTE> block(GetFileVersionInfoSizeW(path.c_str(), &ignored));
  if (block.empty() || !GetFileVersionInfoW(path.c_str(), 0, block.size(), block.data())) block.clear();
  return block;
}

template <typename T>
const T* QueryVersion(std::vector<BYTE>& block, const std::wstring& key, UINT* size = nullptr) {
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), key.c_str(), &value, &length)) return nullptr;
  if (size) *size = length;
  return static_cast<const T*>(value);
}

TEST(ProgramIdentity, FixedVersionIsTheProjectVersionForAnApplication) {
  std::vector<BYTE> block = VersionBlock();
  ASSERT_FALSE(block.empty()) << "tonvia.exe has no version information";
  const VS_FIXEDFILEINFO* fixed = QueryVersion<VS_FIXEDFILEINFO>(block, L"\\");
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  const DWORD high = MAKELONG(TONVIA_VERSION_MINOR, TONVIA_VERSION_MAJOR);
  const DWORD low = MAKELONG(0, TONVIA_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, high);
  EXPECT_EQ(fixed->dwFileVersionLS, low);
  EXPECT_EQ(fixed->dwProductVersionMS, high);
  EXPECT_EQ(fixed->dwProductVersionLS, low);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "no debug, pre-release or patched flag";
}

TEST(ProgramIdentity, VersionTextsAreTheProjectsInTheDeclaredTranslation) {
  std::vector<BYTE> block = VersionBlock();
  ASSERT_FALSE(block.empty());
  UINT size = 0;
  const WORD* translation = QueryVersion<WORD>(block, L"\\VarFileInfo\\Translation", &size);
  ASSERT_NE(translation, nullptr);
  ASSERT_EQ(size, 2 * sizeof(WORD)) << "one translation";
  wchar_t language[16];
  swprintf(language, 16, L"%04x%04x", translation[0], translation[1]);
  EXPECT_STREQ(language, L"040904b0");

  const struct {
    const wchar_t* name;
    const wchar_t* expected;
  } texts[] = {
      {L"ProductName", WIDE(TONVIA_PRODUCT_NAME)},
      {L"ProductVersion", WIDE(TONVIA_VERSION_TEXT)},
      {L"FileVersion", WIDE(TONVIA_VERSION_TEXT)},
      {L"FileDescription", WIDE(TONVIA_FILE_DESCRIPTION)},
      {L"OriginalFilename", L"tonvia.exe"},
      {L"InternalName", WIDE(TONVIA_PRODUCT_NAME)},
      {L"LegalCopyright", WIDE(TONVIA_COPYRIGHT)},
  };
  for (const auto& text : texts) {
    const std::wstring key = std::wstring(L"\\StringFileInfo\\") + language + L"\\" + text.name;
    const wchar_t* value = QueryVersion<wchar_t>(block, key);
    ASSERT_NE(value, nullptr) << "missing " << testing::PrintToString(std::wstring(text.name));
    EXPECT_STREQ(value, text.expected);
  }
  EXPECT_EQ(std::string(TONVIA_VERSION_TEXT),
            std::to_string(TONVIA_VERSION_MAJOR) + "." + std::to_string(TONVIA_VERSION_MINOR) + "." +
                std::to_string(TONVIA_VERSION_PATCH));
}

struct ModuleCloser {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleCloser>;

BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
  reinterpret_cast<std::vector<ULONG_PTR>*>(names)->push_back(reinterpret_cast<ULONG_PTR>(name));
  return TRUE;
}

TEST(ProgramIdentity, CarriesOneManifestWithNothingAnOlderWindowsRefusesOrThatChangesTheLayout) {
  const Module program(LoadLibraryExW(ProgramPath().c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  ASSERT_TRUE(program);
  std::vector<ULONG_PTR> names;  // RT_MANIFEST is 24
  EnumResourceNamesW(program.get(), MAKEINTRESOURCEW(24), CollectName, reinterpret_cast<LONG_PTR>(&names));
  ASSERT_EQ(names, std::vector<ULONG_PTR>{1}) << "exactly one manifest, the one Windows reads";

  HRSRC found = FindResourceW(program.get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(found, nullptr);
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(program.get(), found)));
  const std::string manifest(bytes, SizeofResource(program.get(), found));
#ifdef _WIN64
  const std::string architecture = "amd64";
#else
  const std::string architecture = "x86";
#endif
  for (const std::string& wanted :
       {std::string("name=\"" TONVIA_PRODUCT_NAME "\" version=\"" TONVIA_VERSION_TEXT ".0\""),
        "processorArchitecture=\"" + architecture + "\""}) {
    EXPECT_NE(manifest.find(wanted), std::string::npos) << wanted;
  }
  // DPI awareness would change the fixed layout's pixel sizes, a code page the program's texts, and
  // a dependency (on the common-controls version 6, say) the controls that the skin dresses.
  for (const char* unwanted : {"dpiAware", "activeCodePage", "Common-Controls", "dependency"})
    EXPECT_EQ(manifest.find(unwanted), std::string::npos) << unwanted;
}

struct ContextCloser {
  void operator()(HANDLE context) const { ReleaseActCtx(context); }
};
using ActivationContext = std::unique_ptr<void, ContextCloser>;

ActivationContext ProgramContext() {
  const std::wstring path = ProgramPath();
  ACTCTXW request = {};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = path.c_str();
  request.lpResourceName = MAKEINTRESOURCEW(1);
  HANDLE context = CreateActCtxW(&request);
  return ActivationContext(context == INVALID_HANDLE_VALUE ? nullptr : context);
}

// What the system gives for CompatibilityInformationInActivationContext, in the layout of today's
// Windows and of Wine: each element ends in the highest version tested, which the MinGW headers'
// COMPATIBILITY_CONTEXT_ELEMENT lacks.
struct CompatibilityElement {
  GUID id;
  DWORD type;
  ULONGLONG maxVersionTested;
};
struct CompatibilityInformation {
  DWORD count;
  CompatibilityElement elements[8];
};

TEST(ProgramIdentity, SystemReadsTheManifestAsInvokerForWindows7To11WithGdiScaling) {
  const ActivationContext context = ProgramContext();
  ASSERT_TRUE(context) << "the system refused the manifest, error " << GetLastError();

  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = {};
  ASSERT_TRUE(QueryActCtxW(0, context.get(), nullptr, RunlevelInformationInActivationContext, &level,
                           sizeof level, nullptr));
  EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(level.UiAccess, 0u);

  CompatibilityInformation compatibility = {};
  ASSERT_TRUE(QueryActCtxW(0, context.get(), nullptr, CompatibilityInformationInActivationContext,
                           &compatibility, sizeof compatibility, nullptr));
  ASSERT_LE(compatibility.count, std::size(compatibility.elements));
  std::vector<std::wstring> systems;
  for (DWORD i = 0; i < compatibility.count; ++i) {
    const CompatibilityElement& element = compatibility.elements[i];
    EXPECT_EQ(element.type, static_cast<DWORD>(ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS));
    wchar_t id[40];
    StringFromGUID2(element.id, id, 40);
    systems.push_back(id);
  }
  const std::vector<std::wstring> windows7To11 = {
      L"{35138B9A-5D96-4FBD-8E2D-A2440225F93A}",  // 7
      L"{4A2F28E3-53B9-4441-BA9C-D69D4A4A6E38}",  // 8
      L"{1F676C76-80E1-4239-95BB-83D0F6D0DA78}",  // 8.1
      L"{8E0F7A12-BFB3-4FE8-B9A5-48FD50A15A9A}",  // 10 and 11
  };
  EXPECT_EQ(systems, windows7To11);

  wchar_t value[16] = {};
  SIZE_T written = 0;
  ASSERT_TRUE(QueryActCtxSettingsW(0, context.get(), L"http://schemas.microsoft.com/SMI/2017/WindowsSettings",
                                   L"gdiScaling", value, 16, &written));
  EXPECT_STREQ(value, L"true");
}

}  // namespace

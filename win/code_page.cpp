#include "win/code_page.h"

#include <windows.h>

#include <algorithm>

namespace tonvia {
namespace {

// The ANSI text of count UTF-16 units.
Text WideToAnsi(const wchar_t* wide, int units) {
  if (units <= 0) return Text();
  // Sized by asking first: two bytes per unit suffice for code page 936, not for every ANSI
  // code page.
  const int size = WideCharToMultiByte(CP_ACP, 0, wide, units, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return Text();
  std::string ansi(static_cast<std::size_t>(size), '\0');
  const int written = WideCharToMultiByte(CP_ACP, 0, wide, units, ansi.data(), size, nullptr, nullptr);
  return TextFromBytes(ansi.data(), static_cast<std::size_t>(std::max(written, 0)));
}

constexpr UINT kGbkCodePage = 936;

// count bytes in codePage as UTF-16.
std::wstring ToWide(UINT codePage, const char* bytes, int count, DWORD flags = 0) {
  if (count <= 0) return std::wstring();
  const int units = MultiByteToWideChar(codePage, flags, bytes, count, nullptr, 0);
  if (units <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(codePage, flags, bytes, count, wide.data(), units);
  return wide;
}

std::string WideToUtf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int units = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

}  // namespace

Text Utf8BytesToAnsi(const ByteArray& utf8Bytes) {
  return Utf8ToAnsi(std::string_view(reinterpret_cast<const char*>(utf8Bytes.data()), utf8Bytes.size()));
}

Text WideBytesToAnsi(const ByteArray& wideBytes) {
  std::wstring wide(wideBytes.size() / 2, L'\0');
  std::copy_n(wideBytes.data(), wide.size() * 2, reinterpret_cast<unsigned char*>(wide.data()));
  return WideToAnsi(wide);
}

Text WideToAnsi(const std::wstring& wide) {
  return WideToAnsi(wide.data(), static_cast<int>(std::min(wide.find(L'\0'), wide.size())));
}

std::wstring Utf8ToWide(const std::string& utf8) {
  return ToWide(CP_UTF8, utf8.data(), static_cast<int>(utf8.size()));
}

std::wstring AnsiToWide(const Text& text) {
  return ToWide(CP_ACP, text.data(), static_cast<int>(text.size()));
}

std::string AnsiToUtf8(const Text& text) { return WideToUtf8(AnsiToWide(text)); }

Text Utf8ToAnsi(std::string_view utf8) {
  const std::size_t end = std::min(utf8.find('\0'), utf8.size());
  const std::wstring wide = ToWide(CP_UTF8, utf8.data(), static_cast<int>(end));
  return WideToAnsi(wide.data(), static_cast<int>(wide.size()));
}

std::optional<std::string> GbkToUtf8(std::string_view gbk) {
  if (gbk.empty()) return std::string();
  const std::wstring wide =
      ToWide(kGbkCodePage, gbk.data(), static_cast<int>(gbk.size()), MB_ERR_INVALID_CHARS);
  if (wide.empty()) return std::nullopt;
  return WideToUtf8(wide);
}

}  // namespace tonvia

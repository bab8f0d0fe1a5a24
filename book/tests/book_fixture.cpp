#include "book/tests/book_fixture.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#include <unistd.h>
#endif

namespace tonvia {
namespace {

namespace fs = std::filesystem;

std::atomic<int> folderCount{0};

}  // namespace

BookTest::BookTest() {
  const std::string name =
#ifdef _WIN32
      "book-test-" + std::to_string(GetCurrentProcessId());
#else
      "book-test-" + std::to_string(getpid());
#endif
  // A name with Chinese in it, as a user's folder may have.
  const fs::path folder = fs::temp_directory_path() /
                          fs::u8path(name + u8"-曲库-" + std::to_string(folderCount++));
  fs::create_directories(folder);
  folder_ = folder.u8string();
}

BookTest::~BookTest() {
  std::error_code ignored;
  fs::remove_all(fs::u8path(folder_), ignored);
}

std::string BookTest::PathOf(const std::string& name) const {
  return (fs::u8path(folder_) / fs::u8path(name)).u8string();
}

std::optional<std::string> DecodeGbkForTest(std::string_view bytes) {
#ifdef _WIN32
  const int wide = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes.data(),
                                       static_cast<int>(bytes.size()), nullptr, 0);
  if (wide <= 0) return std::nullopt;
  std::wstring text(wide, L'\0');
  MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                      text.data(), wide);
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
  std::string utf8(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, utf8.data(), size, nullptr, nullptr);
  return utf8;
#else
  iconv_t converter = iconv_open("UTF-8", "GBK");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(bytes), out(bytes.size() * 2 + 4, '\0');
  char* from = in.data();
  char* to = out.data();
  std::size_t fromLeft = in.size(), toLeft = out.size();
  const std::size_t done = iconv(converter, &from, &fromLeft, &to, &toLeft);
  iconv_close(converter);
  if (done == static_cast<std::size_t>(-1)) return std::nullopt;
  out.resize(out.size() - toLeft);
  return out;
#endif
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(fs::u8path(path), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(fs::u8path(path), std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::string> ListFolder(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::u8path(path))) {
    names.push_back(entry.path().filename().u8string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tonvia

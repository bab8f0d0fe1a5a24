#include "app/now_playing_file.h"

#include <windows.h>

#include "lookup/kernel_handle.h"
#include "lookup/settings_value.h"

namespace tonvia {
namespace {

constexpr char kSection[] = "输出";
constexpr char kKey[] = "文件";
constexpr char kTempSuffix[] = ".tmp";
constexpr char kLineEnd[] = "\r\n";

std::string Utf8FromAnsi(const Text& text) {
  if (text.empty()) return std::string();
  const int wideLength = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0);
  if (wideLength <= 0) return std::string();
  std::wstring wide(wideLength, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), wideLength);
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string utf8(length, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

// A line without its trailing blanks; empty for a blank line. In code page 936 a byte below 0x40
// never belongs to a two-byte character, so blanks and line breaks are found bytewise.
Text TrimmedLine(const Text& text, size_t begin, size_t end) {
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(begin, end - begin);
}

bool WriteWhole(const Text& path, const std::string& bytes) {
  KernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  DWORD written = 0;
  const bool complete = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                                  nullptr) &&
                        written == bytes.size();
  return file.Close() && complete;
}

}  // namespace

Text NowPlayingFilePath(const char* settingsFile) {
  return ReadSettingsValue(settingsFile, kSection, kKey);
}

std::string NowPlayingText(const Text& title, const Text& results) {
  Text text = title + kLineEnd;
  size_t begin = 0;
  while (begin <= results.size()) {
    size_t end = results.find_first_of("\r\n", begin);
    if (end == Text::npos) end = results.size();
    const Text line = TrimmedLine(results, begin, end);
    if (!line.empty()) text += line + kLineEnd;
    begin = end + 1;
  }
  return Utf8FromAnsi(text);
}

bool ReplaceFileContents(const Text& path, const std::string& bytes) {
  const Text temp = path + kTempSuffix;
  if (!WriteWhole(temp, bytes) ||
      !MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(temp.c_str());
    return false;
  }
  return true;
}

void WriteNowPlayingFile(const char* settingsFile, const Text& title, const Text& results) {
  const Text path = NowPlayingFilePath(settingsFile);
  if (path.empty()) return;
  ReplaceFileContents(path, NowPlayingText(title, results));
}

}  // namespace tonvia

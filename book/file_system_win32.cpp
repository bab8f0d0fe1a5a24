#include "book/file_system.h"

#include <windows.h>

#include <ctime>
#include <string>

#include "win/code_page.h"

namespace tonvia {

const char kPathSeparators[] = "\\/";

OwnedFile OpenBinaryFile(const std::string& path, const char* mode) {
  std::wstring wideMode;
  for (const char* c = mode; *c; ++c) wideMode += static_cast<wchar_t>(*c);
  return OwnedFile(_wfopen(Utf8ToWide(path).c_str(), wideMode.c_str()));
}

bool MakeFolders(const std::string& path) {
  std::string folder = path;
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  if (folder.empty() || (folder.size() == 2 && folder[1] == ':')) return true;  // a drive
  const std::wstring wide = Utf8ToWide(folder);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return attributes & FILE_ATTRIBUTE_DIRECTORY;
  // Separators are ASCII, so never part of a UTF-8 sequence.
  const std::size_t separator = folder.find_last_of("\\/");
  if (separator != std::string::npos && separator > 0 &&
      !MakeFolders(folder.substr(0, separator))) {
    return false;
  }
  return CreateDirectoryW(wide.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool PathExists(const std::string& path) {
  return GetFileAttributesW(Utf8ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Utf8ToWide(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::nullopt;
  }
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool RenameFile(const std::string& from, const std::string& to) {
  return MoveFileExW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(), MOVEFILE_REPLACE_EXISTING);
}

bool RemoveFile(const std::string& path) { return DeleteFileW(Utf8ToWide(path).c_str()); }

std::tm LocalTime(std::int64_t unixSeconds) {
  const std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_s(&local, &time);
  return local;
}

}  // namespace tonvia

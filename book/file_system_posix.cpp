#include "book/file_system.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>

namespace tonvia {

const char kPathSeparators[] = "/";

OwnedFile OpenBinaryFile(const std::string& path, const char* mode) {
  return OwnedFile(std::fopen(path.c_str(), mode));
}

bool MakeFolders(const std::string& path) {
  std::string folder = path;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  if (folder.empty()) return true;  // the root
  struct stat status;
  if (stat(folder.c_str(), &status) == 0) return S_ISDIR(status.st_mode);
  const std::size_t separator = folder.find_last_of('/');
  if (separator != std::string::npos && separator > 0 &&
      !MakeFolders(folder.substr(0, separator))) {
    return false;
  }
  return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

bool PathExists(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(status.st_size);
}

bool RenameFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

std::tm LocalTime(std::int64_t unixSeconds) {
  const std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&time, &local);
  return local;
}

}  // namespace tonvia

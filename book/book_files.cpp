#include "book/book_files.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tonvia {
namespace {

namespace fs = std::filesystem;

// The journal files SQLite keeps beside a database file.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

fs::path PathOf(const std::string& utf8) { return fs::u8path(utf8); }

std::string Utf8Of(const fs::path& path) { return path.u8string(); }

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

bool MakeParentFolders(const std::string& path) {
  const fs::path parent = PathOf(path).parent_path();
  if (parent.empty()) return true;
  std::error_code error;
  fs::create_directories(parent, error);
  return fs::is_directory(parent, error);
}

std::optional<std::string> SetAside(const std::string& path, std::int64_t now) {
  const fs::path original = PathOf(path);
  const std::string stem = Utf8Of(original.stem()) + "-damaged-" +
                           LocalTimeText(now, "%Y-%m-%d-%H%M%S");
  const std::string extension = Utf8Of(original.extension());
  fs::path aside;
  for (int n = 1;; ++n) {
    const std::string name = stem + (n == 1 ? "" : "-" + std::to_string(n)) + extension;
    aside = original.parent_path() / PathOf(name);
    bool free = !Exists(aside);
    for (const char* suffix : kCompanionSuffixes) {
      free = free && !Exists(PathOf(Utf8Of(aside) + suffix));
    }
    if (free) break;
  }
  std::error_code error;
  fs::rename(original, aside, error);
  if (error) return std::nullopt;
  for (const char* suffix : kCompanionSuffixes) {
    const fs::path companion = PathOf(path + suffix);
    // A journal left behind would be taken as the new book's own: then no new book.
    if (!Exists(companion)) continue;
    fs::rename(companion, PathOf(Utf8Of(aside) + suffix), error);
    if (error) return std::nullopt;
  }
  return Utf8Of(aside);
}

FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string* bytes) {
  std::error_code error;
  const fs::path file = PathOf(path);
  const auto size = fs::file_size(file, error);
  if (error) return FileRead::CannotRead;
  if (size > maxBytes) return FileRead::TooLarge;
  std::ifstream in(file, std::ios::binary);
  if (!in) return FileRead::CannotRead;
  bytes->assign(static_cast<std::size_t>(size), '\0');
  in.read(bytes->data(), static_cast<std::streamsize>(size));
  // A file that shrank since its size was read gives what it still holds.
  bytes->resize(static_cast<std::size_t>(in.gcount()));
  return in.bad() ? FileRead::CannotRead : FileRead::Done;
}

bool ReplaceFile(const std::string& path, const std::function<bool(std::ostream&)>& write) {
  const fs::path target = PathOf(path);
  const fs::path temporary = PathOf(path + ".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const bool written = out && write(out);
    out.close();
    if (!written || !out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  fs::rename(temporary, target, error);
  if (!error) return true;
  fs::remove(temporary, error);
  return false;
}

std::string LocalTimeText(std::int64_t unixSeconds, const char* format) {
  const std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &time);
#else
  localtime_r(&time, &local);
#endif
  char text[64];
  return std::string(text, std::strftime(text, sizeof text, format, &local));
}

}  // namespace tonvia

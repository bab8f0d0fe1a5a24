#include "book/book_files.h"

namespace tonvia {
namespace {

// The journal files SQLite keeps beside a database file.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::size_t NameStart(const std::string& path) {
  const std::size_t separator = path.find_last_of(kPathSeparators);
  return separator == std::string::npos ? 0 : separator + 1;
}

}  // namespace

bool MakeParentFolders(const std::string& path) {
  const std::size_t nameStart = NameStart(path);
  return nameStart == 0 || MakeFolders(path.substr(0, nameStart));
}

std::optional<std::string> SetAside(const std::string& path, std::int64_t now) {
  const std::size_t nameStart = NameStart(path);
  std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot <= nameStart) dot = path.size();
  const std::string stem = path.substr(0, dot) + "-damaged-" +
                           LocalTimeText(now, "%Y-%m-%d-%H%M%S");
  const std::string extension = path.substr(dot);
  std::string aside;
  for (int n = 1;; ++n) {
    aside = stem + (n == 1 ? "" : "-" + std::to_string(n)) + extension;
    bool free = !PathExists(aside);
    for (const char* suffix : kCompanionSuffixes) free = free && !PathExists(aside + suffix);
    if (free) break;
  }
  if (!RenameFile(path, aside)) return std::nullopt;
  for (const char* suffix : kCompanionSuffixes) {
    // A journal left behind would be taken as the new book's own: then no new book.
    if (PathExists(path + suffix) && !RenameFile(path + suffix, aside + suffix)) {
      return std::nullopt;
    }
  }
  return aside;
}

std::string LocalTimeText(std::int64_t unixSeconds, const char* format) {
  const std::tm local = LocalTime(unixSeconds);
  char text[64];
  return std::string(text, std::strftime(text, sizeof text, format, &local));
}

FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string* bytes) {
  const std::optional<std::uint64_t> size = FileSize(path);
  if (!size) return FileRead::CannotRead;
  if (*size > maxBytes) return FileRead::TooLarge;
  const OwnedFile file = OpenBinaryFile(path, "rb");
  if (!file) return FileRead::CannotRead;
  bytes->assign(static_cast<std::size_t>(*size), '\0');
  // A file that shrank since its size was read gives what it still holds.
  bytes->resize(std::fread(bytes->data(), 1, bytes->size(), file.get()));
  return std::ferror(file.get()) ? FileRead::CannotRead : FileRead::Done;
}

ReplacingFile::ReplacingFile(const std::string& path)
    : path_(path), temporary_(path + ".tmp"), file_(OpenBinaryFile(temporary_, "wb")),
      failed_(!file_) {}

ReplacingFile::~ReplacingFile() {
  if (!file_) return;
  file_.reset();
  RemoveFile(temporary_);
}

bool ReplacingFile::Write(std::string_view bytes) {
  if (!failed_) failed_ = std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size();
  return !failed_;
}

bool ReplacingFile::Commit() {
  if (failed_) return false;
  failed_ = true;
  if (std::fclose(file_.release()) == 0 && RenameFile(temporary_, path_)) return true;
  RemoveFile(temporary_);
  return false;
}

}  // namespace tonvia

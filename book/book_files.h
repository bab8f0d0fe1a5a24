// The file work around the book, over the system's own calls (book/file_system.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "book/file_system.h"

namespace tonvia {

// Makes the folders above path that are missing; false when one cannot be made.
bool MakeParentFolders(const std::string& path);

// Moves a damaged book, with the journal files SQLite keeps beside it, to a name beside it that
// carries the local time `now` (Unix seconds), e.g. "tonvia-damaged-2026-12-12-233000.db";
// never over an existing file. The new path, or none when the book or a journal could not be
// moved.
std::optional<std::string> SetAside(const std::string& path, std::int64_t now);

// Unix seconds as local time, formatted by strftime.
std::string LocalTimeText(std::int64_t unixSeconds, const char* format);

enum class FileRead { Done, CannotRead, TooLarge };

// The whole file in *bytes, unless it is larger than maxBytes (then not read at all).
FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string* bytes);

// A file written beside path and put in path's place by Commit, so that a reader never sees
// half of it; removed when it goes uncommitted or fails.
class ReplacingFile {
 public:
  explicit ReplacingFile(const std::string& path);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // False once anything failed.
  bool Write(std::string_view bytes);
  bool Commit();

 private:
  const std::string path_;
  const std::string temporary_;
  OwnedFile file_;
  bool failed_;
};

}  // namespace tonvia

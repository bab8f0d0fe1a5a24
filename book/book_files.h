// The file operations around the book: paths are UTF-8 on every system.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace tonvia {

// Makes the folders above path that are missing; false when one cannot be made.
bool MakeParentFolders(const std::string& path);

// Moves a damaged book, with the journal files SQLite keeps beside it, to a name beside it that
// carries the local time `now` (Unix seconds), e.g. "tonvia-damaged-2026-12-12-233000.db";
// never over an existing file. The new path, or none when the book or a journal could not be
// moved.
std::optional<std::string> SetAside(const std::string& path, std::int64_t now);

enum class FileRead { Done, CannotRead, TooLarge };

// The whole file in *bytes, unless it is larger than maxBytes (then not read at all).
FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string* bytes);

// Has write fill a file beside path and then puts that in path's place, so that a reader never
// sees half a file; false when write or the file failed (path is then as it was).
bool ReplaceFile(const std::string& path, const std::function<bool(std::ostream&)>& write);

// Unix seconds as local time, formatted by strftime.
std::string LocalTimeText(std::int64_t unixSeconds, const char* format);

}  // namespace tonvia

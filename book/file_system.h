// The few things the book needs from the system itself, files on UTF-8 paths and the local
// time: on Windows through the wide-character calls (file_system_win32.cpp), elsewhere POSIX
// (file_system_posix.cpp). Not the C++ library's: its file system and stream classes would add
// about 0.9 MB of locale code to the program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace tonvia {

// The characters that separate folders in a path.
extern const char kPathSeparators[];

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

// mode as for fopen, with "b" in it.
OwnedFile OpenBinaryFile(const std::string& path, const char* mode);

// Makes the folder and the missing ones above it; true when it exists afterwards.
bool MakeFolders(const std::string& path);

bool PathExists(const std::string& path);

std::optional<std::uint64_t> FileSize(const std::string& path);

// Renames from to to, replacing a file at to.
bool RenameFile(const std::string& from, const std::string& to);

bool RemoveFile(const std::string& path);

// Unix seconds as the local time.
std::tm LocalTime(std::int64_t unixSeconds);

}  // namespace tonvia

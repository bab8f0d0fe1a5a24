// The settings file: one getter per setting, each reading the value afresh and whole, however
// long, through the private-profile functions (so the file is read in the ANSI code page).
// Win32 only.
#pragma once

#include "text/text.h"

namespace tonvia {

class Settings {
 public:
  explicit Settings(Text file) : file_(std::move(file)) {}

  // True when any directory entry of the file's name exists (a folder counts too).
  bool Exists() const;

  // [酷狗] 酷狗盘符: the player's drive letter; empty when the file, section or key is missing.
  Text DriveLetter() const;
  // Stores the letter (an empty text as an empty value; the key is never removed). A failed
  // write is ignored.
  void SaveDriveLetter(const Text& letter) const;

  // [查询] 站点: the key-database site's address as written; empty when missing.
  Text Site() const;

  // [输出] 文件: the now-playing file's path; empty when missing (no such file is written).
  Text NowPlayingFile() const;

 private:
  Text Read(const char* section, const char* key) const;

  Text file_;
};

}  // namespace tonvia

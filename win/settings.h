// The settings file: one getter per setting, each reading the value afresh and whole, however
// long, through the private-profile functions (so the file is read in the ANSI code page).
//
// C:\vazada.ini is the settings file. Where it cannot be created or written (a user without
// the right to write into the root of drive C:), the settings are kept in the fallback file
// %APPDATA%\Tonvia\vazada.ini, with the same sections and keys, and read from there afterwards:
// the settings are read from the primary file when it exists, unless the fallback was written
// after it (a save the primary refused). Win32 only.
#pragma once

#include "text/text.h"

namespace tonvia {

// Where the settings may lie; tests give folders of their own.
struct SettingsLocations {
  Text primary;
  Text fallback;  // empty: none
  // The key book's path when the settings name none; empty: no book unless they do.
  Text defaultBook = Text();
};

// C:\vazada.ini, and %APPDATA%\Tonvia\vazada.ini; the key book %APPDATA%\Tonvia\tonvia.db
// (neither of the two when APPDATA is not set).
SettingsLocations StandardSettingsLocations();

class Settings {
 public:
  explicit Settings(SettingsLocations locations) : locations_(std::move(locations)) {}

  // True when either file exists (any directory entry of that name counts, a folder too).
  bool Exists() const;
  // The file the settings are read from at this moment.
  Text FileInUse() const;

  // [酷狗] 酷狗盘符: the player's drive letter; empty when the file, section or key is missing.
  Text DriveLetter() const;
  // Stores the letter (an empty text as an empty value; the key is never removed) in the file
  // in use; when that is the primary and it cannot be written, in the fallback, which then
  // starts as a copy of the primary. A failed write is otherwise ignored.
  void SaveDriveLetter(const Text& letter) const;

  // [查询] 站点: the key-database site's address as written; empty when missing.
  Text Site() const;

  // [输出] 文件: the now-playing file's path; empty when missing (no such file is written).
  Text NowPlayingFile() const;

  // [输出] 格式: the now-playing file's template (key/now_playing_template.h) as written;
  // empty when missing (the file has its fixed shape).
  Text NowPlayingTemplate() const;

  // [曲库] 文件: the key book's path as written (a relative one is taken from the program's
  // folder); the default book when missing or empty.
  Text BookFile() const;
  // [检测] 窗口标题: whether the players' window titles are read for the song. On unless the
  // value, without its outer blanks and in any ASCII case, is 0, 否, 关, no, off or false; a
  // missing key or any other value leaves it on.
  bool WindowTitles() const;

 private:
  Text Read(const char* section, const char* key) const;
  bool WriteToFallback(const char* section, const char* key, const Text& value) const;

  SettingsLocations locations_;
};

}  // namespace tonvia

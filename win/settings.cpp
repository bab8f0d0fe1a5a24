#include "win/settings.h"

#include <windows.h>

#include <string>

namespace tonvia {
namespace {

struct Key {
  const char* section;
  const char* name;
};

// Every setting's place in the file (code page 936).
constexpr Key kDriveLetter{"酷狗", "酷狗盘符"};
constexpr Key kSite{"查询", "站点"};
constexpr Key kNowPlayingFile{"输出", "文件"};
constexpr Key kNowPlayingTemplate{"输出", "格式"};
constexpr Key kBookFile{"曲库", "文件"};
constexpr Key kWindowTitles{"检测", "窗口标题"};

// The values that turn a switch off (code page 936, ASCII in lower case); anything else is on.
constexpr const char* kOffValues[] = {"0", "否", "关", "no", "off", "false"};

constexpr char kPrimaryFile[] = "C:\\vazada.ini";
// Below %APPDATA%.
constexpr char kFallbackFile[] = "\\Tonvia\\vazada.ini";
constexpr char kDefaultBook[] = "\\Tonvia\\tonvia.db";

bool EntryExists(const Text& path) {
  return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The last write time of a file; false when it has none to tell.
bool LastWrite(const Text& path, FILETIME& time) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
  time = data.ftLastWriteTime;
  return true;
}

// The folder part of a path, without its last backslash.
Text FolderOf(const Text& path) {
  const std::size_t slash = path.find_last_of('\\');
  return slash == Text::npos ? Text() : path.substr(0, slash);
}

bool WriteValue(const Text& file, const char* section, const char* key, const Text& value) {
  return WritePrivateProfileStringA(section, key, value.c_str(), file.c_str()) != FALSE;
}

}  // namespace

SettingsLocations StandardSettingsLocations() {
  SettingsLocations locations{kPrimaryFile, Text(), Text()};
  const DWORD size = GetEnvironmentVariableA("APPDATA", nullptr, 0);
  if (size == 0) return locations;
  std::string appData(size, '\0');
  const DWORD length = GetEnvironmentVariableA("APPDATA", appData.data(), size);
  if (length == 0 || length >= size) return locations;
  appData.resize(length);
  locations.fallback = appData + kFallbackFile;
  locations.defaultBook = appData + kDefaultBook;
  return locations;
}

bool Settings::Exists() const {
  return EntryExists(locations_.primary) || EntryExists(locations_.fallback);
}

Text Settings::FileInUse() const {
  if (!EntryExists(locations_.fallback)) return locations_.primary;
  if (!EntryExists(locations_.primary)) return locations_.fallback;
  // Both: the fallback is written only when the primary refused a save, so a fallback written
  // later holds that save; the primary wins a tie.
  FILETIME primary, fallback;
  if (LastWrite(locations_.primary, primary) && LastWrite(locations_.fallback, fallback) &&
      CompareFileTime(&fallback, &primary) > 0) {
    return locations_.fallback;
  }
  return locations_.primary;
}

Text Settings::DriveLetter() const { return Read(kDriveLetter.section, kDriveLetter.name); }

void Settings::SaveDriveLetter(const Text& letter) const {
  const Text file = FileInUse();
  if (WriteValue(file, kDriveLetter.section, kDriveLetter.name, letter)) return;
  if (file == locations_.primary) WriteToFallback(kDriveLetter.section, kDriveLetter.name, letter);
}

Text Settings::Site() const { return Read(kSite.section, kSite.name); }

Text Settings::NowPlayingFile() const { return Read(kNowPlayingFile.section, kNowPlayingFile.name); }

Text Settings::NowPlayingTemplate() const {
  return Read(kNowPlayingTemplate.section, kNowPlayingTemplate.name);
}

Text Settings::BookFile() const {
  const Text named = Read(kBookFile.section, kBookFile.name);
  return named.empty() ? locations_.defaultBook : named;
}

bool Settings::WindowTitles() const {
  const Text value = LowerAscii(TrimAsciiBlanks(Read(kWindowTitles.section, kWindowTitles.name)));
  for (const char* off : kOffValues) {
    if (value == off) return false;
  }
  return true;
}

Text Settings::Read(const char* section, const char* key) const {
  const Text file = FileInUse();
  // GetPrivateProfileStringA signals a cut value by filling the buffer to size - 1, so grow it
  // until the whole value fits.
  std::string buffer(256, '\0');
  for (;;) {
    const DWORD length = GetPrivateProfileStringA(section, key, "", buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), file.c_str());
    if (length + 1 < buffer.size()) {
      buffer.resize(length);
      break;
    }
    buffer.assign(buffer.size() * 2, '\0');
  }
  return TextFromBytes(buffer.data(), buffer.size());
}

bool Settings::WriteToFallback(const char* section, const char* key, const Text& value) const {
  const Text& fallback = locations_.fallback;
  if (fallback.empty()) return false;
  CreateDirectoryA(FolderOf(fallback).c_str(), nullptr);
  // The other settings go along, so the fallback, read from now on, lacks none of them.
  if (EntryExists(locations_.primary) && !EntryExists(fallback)) {
    CopyFileA(locations_.primary.c_str(), fallback.c_str(), TRUE);
    SetFileAttributesA(fallback.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  return WriteValue(fallback, section, key, value);
}

}  // namespace tonvia

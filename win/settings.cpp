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

}  // namespace

bool Settings::Exists() const { return GetFileAttributesA(file_.c_str()) != INVALID_FILE_ATTRIBUTES; }

Text Settings::DriveLetter() const { return Read(kDriveLetter.section, kDriveLetter.name); }

void Settings::SaveDriveLetter(const Text& letter) const {
  WritePrivateProfileStringA(kDriveLetter.section, kDriveLetter.name, letter.c_str(), file_.c_str());
}

Text Settings::Site() const { return Read(kSite.section, kSite.name); }

Text Settings::NowPlayingFile() const { return Read(kNowPlayingFile.section, kNowPlayingFile.name); }

Text Settings::Read(const char* section, const char* key) const {
  // GetPrivateProfileStringA signals a cut value by filling the buffer to size - 1, so grow it
  // until the whole value fits.
  std::string buffer(256, '\0');
  for (;;) {
    const DWORD length = GetPrivateProfileStringA(section, key, "", buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), file_.c_str());
    if (length + 1 < buffer.size()) {
      buffer.resize(length);
      break;
    }
    buffer.assign(buffer.size() * 2, '\0');
  }
  return TextFromBytes(buffer.data(), buffer.size());
}

}  // namespace tonvia

#include "lookup/settings_value.h"

#include <windows.h>

#include <string>

namespace tonvia {

Text ReadSettingsValue(const char* settingsFile, const char* section, const char* key) {
  // GetPrivateProfileStringA signals a cut value by filling the buffer to size - 1, so grow it
  // until the whole value fits.
  std::string buffer(256, '\0');
  for (;;) {
    const DWORD length = GetPrivateProfileStringA(section, key, "", buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), settingsFile);
    if (length + 1 < buffer.size()) {
      buffer.resize(length);
      break;
    }
    buffer.assign(buffer.size() * 2, '\0');
  }
  return TextFromBytes(buffer.data(), buffer.size());
}

}  // namespace tonvia

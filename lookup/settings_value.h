// One value of the settings file, read through the private-profile functions. Win32 only.
#pragma once

#include "text/text.h"

namespace tonvia {

// The whole value of key in section of settingsFile, however long; empty when the file, the
// section or the key is missing.
Text ReadSettingsValue(const char* settingsFile, const char* section, const char* key);

}  // namespace tonvia

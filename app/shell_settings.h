// What the shell takes from outside: where the settings files lie and how the start-up warning
// is shown, so tests can point both elsewhere and never block on a modal box.
#pragma once

#include "win/settings.h"

namespace tonvia {

using WarningBox = void (*)(const char* text, const char* caption);

// The missing-settings warning as users see it: OK only, no icon, no owner, task-modal.
void ShowTaskModalWarning(const char* text, const char* caption);

struct ShellSettings {
  SettingsLocations settingsLocations = StandardSettingsLocations();
  WarningBox showWarning = ShowTaskModalWarning;
};

}  // namespace tonvia

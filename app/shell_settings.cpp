#include "app/shell_settings.h"

#include <windows.h>

namespace tonvia {

void ShowTaskModalWarning(const char* text, const char* caption) {
  MessageBoxA(nullptr, text, caption, MB_OK | MB_TASKMODAL);
}

}  // namespace tonvia

#include "app/open_windows.h"

#include <algorithm>

#include "app/keyboard.h"
#include "win/message_pump.h"

namespace tonvia {

void OpenWindows::Closed(HWND window) {
  auto it = std::find(windows_.begin(), windows_.end(), window);
  if (it == windows_.end()) return;
  windows_.erase(it);
  if (windows_.empty()) PostQuitMessage(0);
}

bool OpenWindows::Contains(HWND window) const {
  return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

void RunMessageLoop(const OpenWindows& windows) {
  // The same keyboard rules hold inside every wait that handles messages meanwhile. No dialog
  // manager sees the messages: it would make a focused button the default one, pressed by Enter.
  ScopedMessagePretranslation keyboard(
      [&windows](const MSG& msg) { return PretranslateKeyboard(msg, windows); });
  MSG msg;
  while (windows.Any() && GetMessageA(&msg, nullptr, 0, 0) > 0) HandleMessage(msg);
}

}  // namespace tonvia

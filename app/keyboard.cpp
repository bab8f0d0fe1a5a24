#include "app/keyboard.h"

#include <algorithm>

#include "app/window_ids.h"

namespace tonvia {
namespace {

// The system window that holds the control a keystroke of key went to; null for any other
// message, and for a window that is not the system's.
HWND SystemWindowOfKey(const MSG& msg, WPARAM key, const OpenWindows& windows) {
  if (msg.message != WM_KEYDOWN || msg.wParam != key || !msg.hwnd) return nullptr;
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  return windows.Contains(root) ? root : nullptr;
}

bool CloseOnEscape(const MSG& msg, const OpenWindows& windows) {
  HWND root = SystemWindowOfKey(msg, VK_ESCAPE, windows);
  if (!root) return false;
  PostMessageA(root, WM_CLOSE, 0, 0);
  return true;
}

bool MoveFocusOnTab(const MSG& msg, const OpenWindows& windows) {
  HWND root = SystemWindowOfKey(msg, VK_TAB, windows);
  if (!root) return false;
  const bool backwards = GetKeyState(VK_SHIFT) < 0;
  SendMessageA(root, WM_NEXTDLGCTL, backwards ? 1 : 0, FALSE);
  return true;
}

// The shortcuts with Ctrl, each a command of the main window's menus.
struct Shortcut {
  WPARAM key;
  CommandId command;
};
constexpr Shortcut kCtrlShortcuts[] = {
    {VK_UP, CommandId::ShiftUp},
    {VK_DOWN, CommandId::ShiftDown},
    {'0', CommandId::ShiftReset},
};

// Posted as an accelerator's command (notification code 1), so the window takes it as it takes
// the same command from a menu.
bool CommandOnCtrlShortcut(const MSG& msg, const OpenWindows& windows) {
  if (GetKeyState(VK_CONTROL) >= 0) return false;
  for (const Shortcut& shortcut : kCtrlShortcuts) {
    HWND root = SystemWindowOfKey(msg, shortcut.key, windows);
    if (!root) continue;
    PostMessageA(root, WM_COMMAND, MAKEWPARAM(static_cast<int>(shortcut.command), 1), 0);
    return true;
  }
  return false;
}

// A window with a default button answers DM_GETDEFID, as a dialog does; the others (the main
// window) do not, and Enter goes on to the focused control there.
bool PressDefaultOnEnter(const MSG& msg, const OpenWindows& windows) {
  HWND root = SystemWindowOfKey(msg, VK_RETURN, windows);
  if (!root) return false;
  const LRESULT defaultId = SendMessageA(root, DM_GETDEFID, 0, 0);
  if (HIWORD(defaultId) != DC_HASDEFID) return false;
  const int id = LOWORD(defaultId);
  PostMessageA(root, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(root, id)));
  return true;
}

bool IsEditBox(HWND window) {
  char name[8] = {};
  GetClassNameA(window, name, sizeof name);
  return lstrcmpiA(name, "Edit") == 0;
}

}  // namespace

bool PretranslateKeyboard(const MSG& msg, const OpenWindows& windows) {
  return CloseOnEscape(msg, windows) || MoveFocusOnTab(msg, windows) ||
         CommandOnCtrlShortcut(msg, windows) || PressDefaultOnEnter(msg, windows);
}

void MoveFocusAmong(const std::vector<HWND>& stops, bool backwards) {
  const int count = static_cast<int>(stops.size());
  if (count == 0) return;
  const auto current = std::find(stops.begin(), stops.end(), GetFocus());
  int index = current == stops.end() ? (backwards ? 0 : count - 1)
                                     : static_cast<int>(current - stops.begin());
  for (int tried = 0; tried < count; ++tried) {
    index = (index + (backwards ? count - 1 : 1)) % count;
    HWND next = stops[index];
    if (!next || !IsWindowEnabled(next) || !IsWindowVisible(next)) continue;
    SetFocus(next);
    if (IsEditBox(next)) SendMessageA(next, EM_SETSEL, 0, -1);
    return;
  }
}

}  // namespace tonvia

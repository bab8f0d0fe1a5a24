// Owner of one WinEvent hook: unhooks it when the owner goes. Win32 only.
#pragma once

#include <windows.h>

#include "lookup/owned_handle.h"

namespace tonvia {

struct WinEventHookTraits {
  using Handle = HWINEVENTHOOK;
  static bool Valid(HWINEVENTHOOK hook) { return hook != nullptr; }
  static bool Close(HWINEVENTHOOK hook) { return UnhookWinEvent(hook) != FALSE; }
};

using WinEventHook = OwnedHandle<WinEventHookTraits>;

}  // namespace tonvia

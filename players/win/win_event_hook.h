// Owner of one WinEvent hook: unhooks it when the owner goes. Win32 only.
#pragma once

#include <windows.h>

#include "win/owned_handle.h"

namespace tonvia {

using WinEventHook = OwnedHandle<NullIsNoneTraits<HWINEVENTHOOK, HWINEVENTHOOK, UnhookWinEvent>>;

}  // namespace tonvia

// Owner of one kernel handle: an event, a thread or a file. Null and INVALID_HANDLE_VALUE (what
// CreateFile gives on failure) both mean none. Win32 only.
#pragma once

#include <windows.h>

#include "win/owned_handle.h"

namespace tonvia {

struct KernelHandleTraits {
  using Handle = HANDLE;
  static bool Valid(HANDLE handle) { return handle && handle != INVALID_HANDLE_VALUE; }
  static bool Close(HANDLE handle) { return CloseHandle(handle) != FALSE; }
};

using KernelHandle = OwnedHandle<KernelHandleTraits>;

}  // namespace tonvia

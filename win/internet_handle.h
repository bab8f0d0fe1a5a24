// Owner of one WinInet handle. Win32 only.
#pragma once

#include <windows.h>
#include <wininet.h>

#include "win/owned_handle.h"

namespace tonvia {

struct InternetHandleTraits {
  using Handle = HINTERNET;
  static bool Valid(HINTERNET handle) { return handle != nullptr; }
  static bool Close(HINTERNET handle) { return InternetCloseHandle(handle) != FALSE; }
};

using InternetHandle = OwnedHandle<InternetHandleTraits>;

}  // namespace tonvia

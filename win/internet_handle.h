// Owner of one WinInet handle. Win32 only.
#pragma once

#include <windows.h>
#include <wininet.h>

#include "win/owned_handle.h"

namespace tonvia {

using InternetHandleTraits = NullIsNoneTraits<HINTERNET, HINTERNET, InternetCloseHandle>;
using InternetHandle = OwnedHandle<InternetHandleTraits>;

}  // namespace tonvia

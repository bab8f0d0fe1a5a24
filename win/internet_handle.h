// How a WinInet handle is closed, and which value means none. Win32 only.
#pragma once

#include <windows.h>
#include <wininet.h>

#include "win/owned_handle.h"

namespace tonvia {

using InternetHandleTraits = NullIsNoneTraits<HINTERNET, HINTERNET, InternetCloseHandle>;

}  // namespace tonvia

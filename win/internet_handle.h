// Owner of one WinInet handle. Win32 only.
#pragma once

#include <windows.h>
#include <wininet.h>

#include "win/owned_handle.h"

namespace tonvia {

using InternetHandle = OwnedHandle<NullIsNoneTraits<HINTERNET, HINTERNET, InternetCloseHandle>>;

}  // namespace tonvia

// Owns a GDI font for the life of the window that uses it. Win32 only.
#pragma once

#include <windows.h>

#include "win/owned_handle.h"

namespace tonvia {

using GdiFont = OwnedHandle<NullIsNoneTraits<HFONT, HGDIOBJ, DeleteObject>>;

}  // namespace tonvia

// Owns a GDI font for the life of the window that uses it.
#pragma once

#include <windows.h>

#include "win/owned_handle.h"

namespace tonvia {

struct GdiFontTraits {
  using Handle = HFONT;
  static bool Valid(HFONT font) { return font != nullptr; }
  static bool Close(HFONT font) { return DeleteObject(font) != FALSE; }
};

using GdiFont = OwnedHandle<GdiFontTraits>;

}  // namespace tonvia

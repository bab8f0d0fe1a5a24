// Turning a fetched key-database page (UTF-8, possibly percent-escaped) into a text value in
// the ANSI code page (936). Win32 only.
#pragma once

#include "text/text.h"

namespace tonvia {

// Percent-decodes the page, then converts the UTF-8 bytes to the ANSI code page.
Text DecodePageText(const Text& pageText);

}  // namespace tonvia

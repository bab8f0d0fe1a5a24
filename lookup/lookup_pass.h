// The lookup pass: from the detected song title to the key text in the results box, or the
// not-found message.
#pragma once

#include "detect/fields.h"

namespace tonvia {

// Runs the lookup pass on the fields, reading the site's base address from settingsFile.
// Win32 only.
void RunLookupPass(FieldStore& fields, const char* settingsFile);

}  // namespace tonvia

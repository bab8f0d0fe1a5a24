// The lookup pass: from the detected song title to the key text in the results box, or the
// not-found message.
#pragma once

#include "detect/fields.h"
#include "win/settings.h"

namespace tonvia {

// Runs the lookup pass on the fields, reading the site's base address from the settings.
// Win32 only.
void RunLookupPass(FieldStore& fields, const Settings& settings);

}  // namespace tonvia

// One detection tick: the song detection pass over the lyric cache folder, continued by the
// lookup pass when a song title was found.
#pragma once

#include <functional>

#include "detect/fields.h"

namespace tonvia {

// The second half of a tick, run only when the song-title field is not empty.
using LookupPass = std::function<void(FieldStore& fields)>;

// The player's lyric cache folder: the drive letter followed by the folder suffix.
Text LyricFolder(const FieldStore& fields);

// Runs one detection tick on the fields. Win32 only (folder search and file deletion).
void RunDetectionTick(FieldStore& fields, const LookupPass& lookup);

}  // namespace tonvia

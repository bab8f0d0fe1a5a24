// One detection tick: the song detection pass over the lyric cache folder, continued by the
// lookup pass when a song title was found.
#pragma once

#include <functional>

#include "detect/fields.h"

namespace tonvia {

// The second half of a tick, run only when the song-title field is not empty.
using LookupPass = std::function<void(FieldStore& fields)>;

// The lyric cache folder the fields name (drive letter + path suffix), and the search pattern of
// its lyric files.
Text LyricFolder(const FieldStore& fields);
Text LyricPattern(const FieldStore& fields);

// Runs one detection tick on the fields. Win32 only (folder search and file deletion).
void RunDetectionTick(FieldStore& fields, const LookupPass& lookup);

}  // namespace tonvia

// The detection step: the song detection pass over the lyric cache folder, which yields the
// song the rest of the tick looks up.
#pragma once

#include "tick/fields.h"
#include "tick/tick.h"

namespace tonvia {

// The lyric cache folder the fields name (drive letter + path suffix), and the search pattern of
// its lyric files.
Text LyricFolder(const FieldStore& fields);
Text LyricPattern(const FieldStore& fields);

// Looks for a lyric file in the folder; when there is one, writes its name and the title cut out
// of it into the fields, empties the folder and yields the title as the tick's song. Ends the
// tick when there is no file or no title. Win32 only (folder search and file deletion).
class LyricFolderDetection : public TickStep {
 public:
  bool RunHandlingMessages(FieldStore& fields, TickState& tick) const override;
};

}  // namespace tonvia

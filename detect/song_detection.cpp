#include "detect/song_detection.h"

#include <windows.h>

#include "detect/delete_folder_files.h"
#include "win/folder_search.h"
#include "detect/text_between.h"

namespace tonvia {
namespace {

// The bare name of the first plain file listed, or an empty text when nothing or only folders
// match.
Text FirstFileName(const Text& pattern) {
  for (FolderSearch search(pattern); search.HasEntry(); search.Next()) {
    const WIN32_FIND_DATAA& entry = search.Entry();
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return TextFromBytes(entry.cFileName, sizeof entry.cFileName);
    }
  }
  return Text();
}

// Cuts the song title out of the full name between the left marker and the given right marker.
Text TitleUpTo(const FieldStore& fields, Field rightMarker) {
  return TextBetween(fields.Read(Field::FullName), fields.Read(Field::TitleLeftMarker),
                     fields.Read(rightMarker), 0, false);
}

// Writes the song title, first cut up to the right marker, then, when that gives nothing, up
// to the fallback right marker.
void CutSongTitle(FieldStore& fields) {
  fields.Write(Field::SongTitle, TitleUpTo(fields, Field::TitleRightMarker));
  if (!fields.Read(Field::SongTitle).empty()) return;
  fields.Write(Field::SongTitle, TitleUpTo(fields, Field::TitleFallbackRightMarker));
}

}  // namespace

Text LyricFolder(const FieldStore& fields) {
  return fields.Read(Field::DriveLetter) + fields.Read(Field::LyricFolderSuffix);
}

Text LyricPattern(const FieldStore& fields) { return LyricFolder(fields) + "*.krc"; }

bool LyricFolderDetection::RunHandlingMessages(FieldStore& fields, TickState& tick) const {
  // Nothing matched, or only a folder: no name to work on, so the tick leaves the fields and
  // the folder as they are.
  const Text fileName = FirstFileName(LyricPattern(fields));
  if (fileName.empty()) return false;

  fields.Write(Field::FullName, Text());
  fields.Append(Field::FullName, fileName);
  fields.Write(Field::SongTitle, Text());
  CutSongTitle(fields);

  // Emptied whether or not a title was found, so the next file to appear is the next song's.
  DeleteFolderFiles(LyricFolder(fields), Text());

  tick.song = fields.Read(Field::SongTitle);
  return !tick.song.empty();
}

}  // namespace tonvia

#include "players/title_song_detection.h"

namespace tonvia {

std::optional<PlayerSong> TitleSongInbox::Take() {
  std::optional<PlayerSong> song;
  song.swap(song_);
  return song;
}

bool TitleSongDetection::RunHandlingMessages(FieldStore& fields, TickState& tick) const {
  const std::optional<PlayerSong> song = inbox_->Take();
  if (!song) return false;
  fields.Write(Field::FullName, song->windowTitle);
  fields.Write(Field::SongTitle, song->title);
  tick.song = fields.Read(Field::SongTitle);
  return !tick.song.empty();
}

}  // namespace tonvia

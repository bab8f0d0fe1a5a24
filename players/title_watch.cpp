#include "players/title_watch.h"

namespace tonvia {

std::optional<PlayerSong> TitleWatch::Offer(const Text& title) {
  std::optional<PlayerSong> song = SongFromTitle(*player_, title);
  if (!song || (last_ && SameSong(*last_, *song))) return std::nullopt;
  last_ = song;
  return song;
}

}  // namespace tonvia

// Follows one player window's title and tells when it names another song.
#pragma once

#include <optional>

#include "players/player_song.h"
#include "players/player_table.h"
#include "text/text.h"

namespace tonvia {

class TitleWatch {
 public:
  explicit TitleWatch(const PlayerRow& player) : player_(&player) {}

  const PlayerRow& player() const { return *player_; }

  // The song that title names when it is not the song reported last (the first song always
  // is); nothing for the same song again, in whatever marquee position. A title that names no
  // song (the player's name alone, an empty title) is no change and keeps the last song, so a
  // song that goes on after a pause is not reported twice.
  std::optional<PlayerSong> Offer(const Text& title);

 private:
  const PlayerRow* player_;
  std::optional<PlayerSong> last_;
};

}  // namespace tonvia

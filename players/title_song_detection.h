// The players' window titles as a detection step of the tick: the window-title source hands
// each song it hears of to an inbox, and the next tick takes the latest from there.
#pragma once

#include <optional>

#include "players/player_song.h"
#include "tick/tick.h"

namespace tonvia {

// The song a player's title named last and no tick has taken yet. Filled and emptied on the
// window's thread.
class TitleSongInbox {
 public:
  // Replaces a song still waiting: only the song playing now is worth looking up.
  void Put(const PlayerSong& song) { song_ = song; }
  bool HasSong() const { return song_.has_value(); }
  std::optional<PlayerSong> Take();
  void Clear() { song_.reset(); }

 private:
  std::optional<PlayerSong> song_;
};

// Takes the waiting song, if any: writes the window title into FullName and the song title into
// SongTitle, as the lyric folder's step writes a file's name and the title cut from it, and
// yields the title as the tick's song. Ends the tick when no song waits.
class TitleSongDetection : public TickStep {
 public:
  explicit TitleSongDetection(TitleSongInbox& inbox) : inbox_(&inbox) {}
  bool RunHandlingMessages(FieldStore& fields, TickState& tick) const override;

 private:
  TitleSongInbox* inbox_;
};

}  // namespace tonvia

// The detection of a tick that has several song sources (the players' window titles, the lyric
// folder): each source is a detection step, tried in order until one yields a song.
//
// Two sources often report the same start of a song: the player writes its lyric file and
// shows the song in its title at about the same moment. A song that another source yielded
// less than kAgreementMs before is therefore not looked up again. A source that yields the same
// song again is looked up each time, as it would be on its own (a song played twice).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "tick/tick.h"

namespace tonvia {

class SongSources : public TickStep {
 public:
  // Milliseconds since a fixed moment, never going back.
  using Clock = std::function<std::uint64_t()>;
  // Long enough for a player's lyric file and its title to follow each other (a file waits up
  // to one timer period of 1 s, or a writer that holds it open), short enough that the same
  // song played again right after is looked up again.
  static constexpr std::uint64_t kAgreementMs = 5000;

  SongSources(TickSteps sources, Clock clock);
  // Goes on with the first song a source yields. Ends the tick when none yields one, or when
  // another source yielded the same song (its title without outer blanks, ASCII letters in
  // any case) less than kAgreementMs before.
  bool RunHandlingMessages(FieldStore& fields, TickState& tick) const override;

 private:
  struct Yielded {
    std::size_t source;
    Text song;  // as compared
    std::uint64_t at;
  };

  TickSteps sources_;
  Clock clock_;
  // The last song that went on to be looked up. Kept across ticks, nested ones included; set
  // before the lookup waits, so a nested tick sees it.
  mutable std::optional<Yielded> last_;
};

}  // namespace tonvia

#include "tick/song_sources.h"

#include <utility>

namespace tonvia {

SongSources::SongSources(TickSteps sources, Clock clock)
    : sources_(std::move(sources)), clock_(std::move(clock)) {}

bool SongSources::RunHandlingMessages(FieldStore& fields, TickState& tick) const {
  for (std::size_t source = 0; source < sources_.size(); ++source) {
    if (!sources_[source]->RunHandlingMessages(fields, tick)) continue;
    Yielded now{source, LowerAscii(TrimAsciiBlanks(tick.song)), clock_()};
    const bool agrees = last_ && last_->source != source && last_->song == now.song &&
                        now.at - last_->at < kAgreementMs;
    if (agrees) return false;
    last_ = std::move(now);
    return true;
  }
  return false;
}

}  // namespace tonvia

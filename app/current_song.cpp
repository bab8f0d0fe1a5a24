#include "app/current_song.h"

#include "key/key.h"
#include "key/key_format.h"

namespace tonvia {

void CurrentSong::PresentHandlingMessages(FieldStore& fields, const Text& song, const Text& results) {
  any_ = true;
  song_ = song;
  results_ = results;
  shift_ = shifts_.ShiftFor(song);
  ShowHandlingMessages(fields);
}

void CurrentSong::ShowHandlingMessages(FieldStore& fields) const {
  if (any_) fields.Write(Field::Results, Shown());
}

bool CurrentSong::ShiftBy(int semitones) { return SetShift(ClampShift(shift_ + semitones)); }

bool CurrentSong::ResetShift() { return SetShift(0); }

bool CurrentSong::SetShift(int shift) {
  if (!any_) return false;
  shift_ = shift;
  shifts_.Remember(song_, shift_);
  return true;
}

// A shift of 0 leaves the results untouched, not even parsed.
Text CurrentSong::Shown() const {
  return shift_ == 0 ? results_ : ShiftBlock(results_, shift_) + results_;
}

NowPlayingValues CurrentSong::NowPlaying() const {
  NowPlayingValues values;
  values.title = song_;
  values.keyText = results_;
  values.shift = shift_;
  if (book_ && book_->Ready()) values.singerKey = book_->MyKeyFor(song_).value_or(Text());
  return values;
}

}  // namespace tonvia

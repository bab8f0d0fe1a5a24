#include "app/presented_song.h"

#include "key/key_format.h"

namespace tonvia {

void PresentedSong::PresentHandlingMessages(FieldStore& fields, const Text& song, const Text& results) {
  any_ = true;
  song_ = song;
  results_ = results;
  shift_ = shifts_.ShiftFor(song);
  ShowHandlingMessages(fields);
}

void PresentedSong::ShowHandlingMessages(FieldStore& fields) const {
  if (any_) fields.Write(Field::Results, Shown());
}

bool PresentedSong::SetShift(int shift) {
  if (!any_) return false;
  shift_ = shift;
  shifts_.Remember(song_, shift_);
  return true;
}

// A shift of 0 leaves the results untouched, not even parsed.
Text PresentedSong::Shown() const {
  return shift_ == 0 ? results_ : ShiftBlock(results_, shift_) + results_;
}

NowPlayingValues PresentedSong::NowPlaying() const {
  NowPlayingValues values;
  values.title = song_;
  values.keyText = results_;
  values.shift = shift_;
  if (book_ && book_->Ready()) values.singerKey = book_->MyKeyFor(song_).value_or(Text());
  return values;
}

}  // namespace tonvia

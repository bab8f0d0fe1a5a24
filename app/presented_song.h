// The song the results box shows: its title, its results as the key steps presented them (before
// any pitch shift) and its shift, kept in this one place: the box and the now-playing file show
// them, and the window shows them again from here after a change when it cannot present them
// again from the page. Win32 only.
#pragma once

#include "app/program_book.h"
#include "app/shift_memory.h"
#include "key/key.h"
#include "key/now_playing_template.h"
#include "text/text.h"
#include "tick/presenter.h"

namespace tonvia {

class PresentedSong : public ResultsPresenter {
 public:
  // shifts and book (may be null: no book) outlive this.
  PresentedSong(ShiftMemory& shifts, ProgramBook* book) : shifts_(shifts), book_(book) {}

  // A lookup's results for song become the current song's, shown with the song's remembered
  // shift.
  void PresentHandlingMessages(FieldStore& fields, const Text& song, const Text& results) override;

  // Shows the current song's results again with its shift: the results box only.
  void ShowHandlingMessages(FieldStore& fields) const;

  // Changes the song's shift a semitone up or down (within the largest shift), or back to 0,
  // and remembers it for the song; the caller shows the song again. False, and nothing changed,
  // before any song.
  bool ShiftUp() { return SetShift(ClampShift(shift_ + 1)); }
  bool ShiftDown() { return SetShift(ClampShift(shift_ - 1)); }
  bool ResetShift() { return SetShift(0); }

  bool Any() const { return any_; }
  const Text& Title() const { return song_; }
  // What the results box shows for the song: with a shift, one line per key with the key
  // shifted, then a blank line, then the results; without one, the results as they are.
  Text Shown() const;
  // The song's values for the now-playing template, the singer's key as the book has it now.
  NowPlayingValues NowPlaying() const;

 private:
  bool SetShift(int shift);

  ShiftMemory& shifts_;
  ProgramBook* book_;
  bool any_ = false;
  Text song_;
  Text results_;
  int shift_ = 0;
};

}  // namespace tonvia

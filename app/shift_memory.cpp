#include "app/shift_memory.h"

#include "app/program_book.h"
#include "key/key.h"

namespace tonvia {

int ShiftMemory::ShiftFor(const Text& title) {
  const auto set = thisRun_.find(title);
  if (set != thisRun_.end()) return set->second;
  return book_ && book_->Ready() ? ClampShift(book_->PitchShiftFor(title)) : 0;
}

// The run keeps it too: a write the book refuses (busy, full, gone) still holds for this run.
void ShiftMemory::Remember(const Text& title, int shift) {
  shift = ClampShift(shift);
  thisRun_[title] = shift;
  if (book_ && book_->Ready()) book_->SetPitchShift(title, shift);
}

}  // namespace tonvia

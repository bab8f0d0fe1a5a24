// The pitch shift the singer chose for each song title: kept in the program's key book when it
// can be used, and for the run in any case, so that a book that cannot be written (or
// none) still keeps a song's shift until the program ends. Win32 only.
#pragma once

#include <map>

#include "text/text.h"

namespace tonvia {

class ProgramBook;

class ShiftMemory {
 public:
  // book may be null (no book); it outlives this.
  explicit ShiftMemory(ProgramBook* book) : book_(book) {}

  // The shift for title (code page 936): the one set in this run, else the book's, else 0.
  int ShiftFor(const Text& title);
  // Remembers shift (clamped to the largest shift) for title.
  void Remember(const Text& title, int shift);

 private:
  ProgramBook* book_;
  std::map<Text, int> thisRun_;
};

}  // namespace tonvia

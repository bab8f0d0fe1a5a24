// Undoing a marquee: players that scroll their title rotate it one character per step, so the
// window shows the text starting anywhere, its end wrapped round to its front.
#pragma once

#include <vector>

#include "text/text.h"

namespace tonvia {

// The ways to read a scrolled title so that it ends with name: the title taken as a ring of
// characters and cut right after an occurrence of name (one that wraps past the title's end
// included). A marquee usually puts a gap of blanks between the end of its text and its start,
// so the readings whose cut is followed by the most blanks come first. Readings with as many
// blanks follow in byte order, so that every position of the same marquee gives the readings in
// the same order. Empty when name does not occur in the ring.
//
// The title is code page 936 text converted from the window's whole title, so each rotation
// step moved whole characters and every cut falls between characters.
std::vector<Text> MarqueeReadings(const Text& title, const Text& name);

}  // namespace tonvia

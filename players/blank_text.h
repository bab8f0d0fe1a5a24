// Blanks in player window titles: the gaps that players pad their titles and marquees with.
#pragma once

#include <cstddef>

#include "text/text.h"

namespace tonvia {

// Width in bytes of the blank that starts at index at (a space, a tab or the ideographic space
// of code page 936), or 0 when the character there is no blank.
std::size_t BlankWidthAt(const Text& text, std::size_t at);

// The text without the blanks at its start and end.
Text TrimBlanks(const Text& text);

// Index of the last occurrence of needle at a character start, or Text::npos.
std::size_t LastIndexOf(const Text& text, const Text& needle);

}  // namespace tonvia

// Keeping the results box able to show its text at once. The box wraps its lines at its width,
// and the edit control's wrapping costs time quadratic in the length of each line: under Wine a
// line of 8 KiB takes about a quarter of a second, one of 64 KiB several seconds, all on the
// window thread.
#pragma once

#include "text/text.h"

namespace tonvia {

// The most wrapping work the results box is given: what one line of this many bytes costs.
inline constexpr std::size_t kResultsLineBudget = 4 * 1024;

// Marks a key text that was cut.
extern const char kResultsCutMark[];

// text unchanged when the sum of the squares of its line lengths stays within
// kResultsLineBudget squared, as every ordinary key text does; otherwise its beginning up to
// where the budget runs out (cut at a character start) followed by kResultsCutMark.
Text FitForResultsBox(const Text& text);

}  // namespace tonvia

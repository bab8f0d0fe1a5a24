// The sizes the book accepts, in one place. Each bounds what one bad input can cost.
#pragma once

#include <cstddef>

namespace tonvia {

// A title, in characters: longer than any file name the player writes.
inline constexpr std::size_t kMaxTitleChars = 255;
// A key text the singer saves, in characters: a few sentences.
inline constexpr std::size_t kMaxKeyChars = 1000;
// A site answer, in bytes. Larger ones are not saved: they are no key text, and writing
// megabytes would hold the tick.
inline constexpr std::size_t kMaxAnswerBytes = 256 * 1024;
// What a history row keeps of the lyric file name and of the text shown, in bytes; the rest is
// cut at a character start.
inline constexpr std::size_t kMaxHistoryTextBytes = 4 * 1024;
// An import file, in bytes: about 100,000 rows of ordinary titles and keys.
inline constexpr std::size_t kMaxImportBytes = 8 * 1024 * 1024;
// The skipped rows an import report names one by one; the others are only counted.
inline constexpr std::size_t kMaxImportProblemsListed = 100;
// How long a statement waits for another program's write to end before it gives up.
inline constexpr int kBusyTimeoutMs = 5;

}  // namespace tonvia

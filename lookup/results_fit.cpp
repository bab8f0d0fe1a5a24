#include "lookup/results_fit.h"

#include <cmath>
#include <cstdint>

namespace tonvia {

const char kResultsCutMark[] = "……";

Text FitForResultsBox(const Text& text) {
  const std::uint64_t budget = static_cast<std::uint64_t>(kResultsLineBudget) * kResultsLineBudget;
  std::uint64_t used = 0;
  std::size_t lineStart = 0;
  while (lineStart < text.size()) {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == Text::npos) lineEnd = text.size();
    const std::uint64_t length = lineEnd - lineStart;
    if (used + length * length > budget) {
      const std::size_t allowed = static_cast<std::size_t>(std::sqrt(double(budget - used)));
      // Step over whole characters, so a two-byte character is never split.
      std::size_t cut = lineStart;
      for (;;) {
        const std::size_t step = CharWidthAt(text, cut);
        if (cut + step > lineStart + allowed) break;
        cut += step;
      }
      return text.substr(0, cut) + kResultsCutMark;
    }
    used += length * length;
    lineStart = lineEnd + 1;
  }
  return text;
}

}  // namespace tonvia

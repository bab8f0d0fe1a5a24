#include "detect/text_between.h"

namespace tonvia {
namespace {

// Markers typed into a single-line field cannot easily hold a double quote, so they spell it
// with this placeholder.
Text ExpandQuotePlaceholder(const Text& marker) {
  return ReplaceText(marker, "#引号", "\"");
}

}  // namespace

Text TextBetween(const Text& source, const Text& leftMarker, const Text& rightMarker,
                 int startPosition, bool matchCase) {
  const Text left = ExpandQuotePlaceholder(leftMarker);
  const Text right = ExpandQuotePlaceholder(rightMarker);

  // startPosition counts from 1; values below 1 mean the first byte.
  const std::size_t from = startPosition < 1 ? 0 : static_cast<std::size_t>(startPosition) - 1;
  const std::size_t leftAt = IndexOf(source, left, from, !matchCase);
  if (leftAt == Text::npos) return Text();
  const Text remainder = source.substr(leftAt + left.size());

  // The start position has already been applied to the source: the right marker is the first
  // one after the left-marker occurrence, wherever that lies.
  const std::size_t rightAt = IndexOf(remainder, right, 0, !matchCase);
  if (rightAt == Text::npos) return Text();
  return remainder.substr(0, rightAt);
}

}  // namespace tonvia

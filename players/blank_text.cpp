#include "players/blank_text.h"

namespace tonvia {

namespace {
const char kIdeographicSpace[] = "\xA1\xA1";
}

std::size_t BlankWidthAt(const Text& text, std::size_t at) {
  if (text[at] == ' ' || text[at] == '\t') return 1;
  return text.compare(at, 2, kIdeographicSpace) == 0 ? 2 : 0;
}

Text TrimBlanks(const Text& text) {
  std::size_t start = 0;
  for (std::size_t width; start < text.size() && (width = BlankWidthAt(text, start)) != 0;)
    start += width;
  // The end is found walking forward, since only a walk from the start knows which bytes begin
  // characters.
  std::size_t end = start;
  for (std::size_t at = start; at < text.size();) {
    const std::size_t width = CharWidthAt(text, at);
    at += width;
    if (BlankWidthAt(text, at - width) == 0) end = at;
  }
  return text.substr(start, end - start);
}

std::size_t LastIndexOf(const Text& text, const Text& needle) {
  std::size_t last = Text::npos;
  for (std::size_t at = IndexOf(text, needle); at != Text::npos;
       at = IndexOf(text, needle, at + CharWidthAt(text, at))) {
    last = at;
  }
  return last;
}

}  // namespace tonvia

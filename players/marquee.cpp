#include "players/marquee.h"

#include <algorithm>

#include "players/blank_text.h"

namespace tonvia {

namespace {

struct Reading {
  Text text;
  std::size_t blanks;  // blanks that follow the cut, counted round the ring
};

std::size_t BlanksFrom(const Text& ring, std::size_t at, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t width; at < limit && (width = BlankWidthAt(ring, at)) != 0; at += width)
    ++count;
  return count;
}

}  // namespace

std::vector<Text> MarqueeReadings(const Text& title, const Text& name) {
  if (name.empty() || name.size() > title.size()) return {};
  // Two turns of the ring, so that an occurrence split by the wrap reads as one.
  const Text ring = title + title;
  std::vector<Reading> found;
  for (std::size_t at = IndexOf(ring, name); at != Text::npos && at < title.size();
       at = IndexOf(ring, name, at + CharWidthAt(ring, at))) {
    const std::size_t cut = (at + name.size()) % title.size();
    found.push_back({ring.substr(cut, title.size()), BlanksFrom(ring, cut, cut + title.size())});
  }
  std::sort(found.begin(), found.end(), [](const Reading& a, const Reading& b) {
    return a.blanks != b.blanks ? a.blanks > b.blanks : a.text < b.text;
  });
  std::vector<Text> readings;
  for (Reading& reading : found) readings.push_back(std::move(reading.text));
  return readings;
}

}  // namespace tonvia

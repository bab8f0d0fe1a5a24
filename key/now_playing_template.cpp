#include "key/now_playing_template.h"

#include <optional>
#include <string>

#include "key/cp936_words.h"
#include "key/key_format.h"
#include "key/key_parser.h"

namespace tonvia {
namespace {

constexpr char kLineBreak[] = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The lines of text that are not blank, without their outer blanks, joined by one blank. Blanks
// and line breaks are below 0x40, so they never belong to a two-byte character.
Text JoinLines(const Text& text) {
  Text joined;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find_first_of("\r\n", begin);
    if (end == Text::npos) end = text.size();
    std::size_t first = begin;
    std::size_t last = end;
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    if (first < last) {
      if (!joined.empty()) joined += ' ';
      joined.append(text, first, last - first);
    }
    begin = end + 1;
  }
  return joined;
}

std::optional<Key> FirstKey(const NowPlayingValues& values) {
  for (const Text* text : {&values.keyText, &values.singerKey}) {
    const std::vector<FoundKey> found = FindKeys(*text);
    if (!found.empty()) return found.front().key;
  }
  return std::nullopt;
}

struct Placeholder {
  const char* name;
  Text value;
};

}  // namespace

Text ExpandNowPlayingTemplate(const Text& pattern, const NowPlayingValues& values) {
  const int shift = ClampShift(values.shift);
  const std::optional<Key> key = FirstKey(values);
  const Placeholder placeholders[] = {
      {cp936::kTitlePlaceholder, values.title},
      {cp936::kKeyTextPlaceholder, JoinLines(values.keyText)},
      {cp936::kOriginalKeyPlaceholder, key ? KeyInLetters(*key) : Text()},
      {cp936::kShiftedKeyPlaceholder, key ? KeyInLetters(Transpose(*key, shift)) : Text()},
      {cp936::kShiftPlaceholder, ShiftText(shift)},
      {cp936::kSingerKeyPlaceholder, JoinLines(values.singerKey)},
  };
  Text out;
  std::size_t at = 0;
  while (at < pattern.size()) {
    const Placeholder* match = nullptr;
    if (pattern[at] == '{') {
      for (const Placeholder& placeholder : placeholders) {
        if (pattern.compare(at, std::char_traits<char>::length(placeholder.name),
                            placeholder.name) == 0) {
          match = &placeholder;
        }
      }
    }
    if (match != nullptr) {
      out += match->value;
      at += std::char_traits<char>::length(match->name);
    } else if (pattern.compare(at, 2, "\\n") == 0) {
      out += kLineBreak;
      at += 2;
    } else {
      const std::size_t width = CharWidthAt(pattern, at);
      out.append(pattern, at, width);
      at += width;
    }
  }
  return out;
}

}  // namespace tonvia

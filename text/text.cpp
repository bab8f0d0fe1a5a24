#include "text/text.h"

#include <cstring>

namespace tonvia {
namespace {

// Compares needle with the text at index at. Case folding applies to single-byte characters
// only: the second byte of a two-byte character is compared exactly, so that two different
// characters whose second bytes differ only like an ASCII letter's case never match.
bool MatchesAt(const Text& text, std::size_t at, const Text& needle, bool ignoreCase) {
  if (text.size() - at < needle.size()) return false;
  bool secondByte = false;
  for (std::size_t i = 0; i < needle.size(); ++i) {
    char a = text[at + i];
    char b = needle[i];
    bool fold = ignoreCase && !secondByte;
    if (fold ? FoldAsciiCase(a) != FoldAsciiCase(b) : a != b) return false;
    secondByte = !secondByte && IsLeadByte(static_cast<unsigned char>(b));
  }
  return true;
}

// The first character start at or after index from, counting character boundaries from the
// beginning of the text.
std::size_t FirstCharStartFrom(const Text& text, std::size_t from) {
  std::size_t at = 0;
  while (at < from && at < text.size()) at += CharWidthAt(text, at);
  return at;
}

Text MapBytes(const Text& text, char (*map)(char)) {
  Text out(text);
  for (std::size_t i = 0; i < out.size(); i += CharWidthAt(out, i)) out[i] = map(out[i]);
  return out;
}

}  // namespace

Text TextFromBytes(const void* bytes, std::size_t count) {
  const char* begin = static_cast<const char*>(bytes);
  if (begin == nullptr) return Text();
  const void* zero = std::memchr(begin, 0, count);
  return Text(begin, zero ? static_cast<const char*>(zero) : begin + count);
}

std::size_t IndexOf(const Text& text, const Text& needle, std::size_t from, bool ignoreCase) {
  if (from >= text.size()) return Text::npos;
  if (needle.empty()) return 0;
  std::size_t at = FirstCharStartFrom(text, from);
  for (; at < text.size(); at += CharWidthAt(text, at)) {
    if (MatchesAt(text, at, needle, ignoreCase)) return at;
  }
  return Text::npos;
}

Text ReplaceText(const Text& text, const Text& needle, const Text& replacement) {
  if (needle.empty()) return text;
  Text out;
  std::size_t at = 0;
  while (at < text.size()) {
    if (MatchesAt(text, at, needle, false)) {
      out += replacement;
      at += needle.size();
    } else {
      std::size_t width = CharWidthAt(text, at);
      out.append(text, at, width);
      at += width;
    }
  }
  return out;
}

Text UpperAscii(const Text& text) {
  return MapBytes(text, [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; });
}

Text LowerAscii(const Text& text) { return MapBytes(text, FoldAsciiCase); }

Text TrimAsciiBlanks(const Text& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == Text::npos) return Text();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace tonvia

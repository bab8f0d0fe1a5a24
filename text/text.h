// Text values, byte arrays and text arrays, and the text primitives every subsystem uses.
//
// A text value holds 8-bit characters in the ANSI code page (936): a byte of 0x80 or above
// starts a two-byte character and the byte after it belongs to that character. A text value
// never holds a zero byte. Indexes and counts are in bytes and zero-based; a search gives
// Text::npos when nothing is found and tries matches only at character starts.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tonvia {

using Text = std::string;
using ByteArray = std::vector<unsigned char>;
using TextArray = std::vector<Text>;

// True for a byte that starts a two-byte character.
inline bool IsLeadByte(unsigned char byte) { return byte >= 0x80; }

// Width in bytes of the character that starts at index at: 2 for a lead byte with a byte after
// it, else 1 (a lead byte at the very end stands alone). Stepping by it visits character starts.
inline std::size_t CharWidthAt(const Text& text, std::size_t at) {
  return IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

// An ASCII capital as its small letter; every other byte as it is.
inline char FoldAsciiCase(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

// The bytes up to (not including) the first zero byte, as a text value.
Text TextFromBytes(const void* bytes, std::size_t count);
inline Text TextFromBytes(const ByteArray& bytes) {
  return TextFromBytes(bytes.data(), bytes.size());
}

// Index of the first occurrence of needle at a character start at or after from (an index
// inside a two-byte character moves on to the next character), or Text::npos. With ignoreCase,
// single-byte ASCII letters match regardless of case. An empty needle is found at index 0 when
// at least one byte remains from from on.
std::size_t IndexOf(const Text& text, const Text& needle, std::size_t from = 0,
                    bool ignoreCase = false);

// Replaces every occurrence of needle, left to right and without overlap, stepping over
// two-byte characters as IndexOf does. An empty needle replaces nothing.
Text ReplaceText(const Text& text, const Text& needle, const Text& replacement);

// Upper- and lower-casing of ASCII letters only; two-byte characters are left alone.
Text UpperAscii(const Text& text);
Text LowerAscii(const Text& text);

// The text without the ASCII blanks (spaces and tabs) at its start and end.
Text TrimAsciiBlanks(const Text& text);

}  // namespace tonvia

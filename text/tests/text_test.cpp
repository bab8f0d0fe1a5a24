#include "text/text.h"

#include <gtest/gtest.h>

namespace tonvia {
namespace {

// "\xB0\x41" and "\x81\x5C" are two-byte characters whose second byte reads as 'A' and '\'.
const std::size_t npos = Text::npos;

TEST(IndexOf, FindsAtCharacterStartsOnly) {
  struct Case {
    const char* text;
    const char* needle;
    std::size_t from;
    bool ignoreCase;
    std::size_t expected;
  } cases[] = {
      {"abcabc", "c", 0, false, 2},
      {"abcabc", "c", 3, false, 5},
      {"abcabc", "c", 6, false, npos},          // beyond the end
      {"abcabc", "x", 0, false, npos},
      {"abc", "", 0, false, 0},                 // empty needle in a non-empty text
      {"abc", "", 2, false, 0},
      {"abc", "", 3, false, npos},
      {"", "", 0, false, npos},                 // empty needle in an empty text
      {"", "a", 0, false, npos},
      {"aBc", "b", 0, false, npos},
      {"aBc", "b", 0, true, 1},
      {"x\xB0" "A", "A", 0, false, npos},       // 'A' only as a second byte
      {"x\xB0" "AA", "A", 0, false, 3},
      {"\xB0" "AA", "A", 1, false, 2},          // from inside a character: the next character
      {"\xB0" "a", "A", 0, true, npos},         // folding never matches a second byte
      {"\x81" "a", "\x81" "A", 0, true, npos},  // nor folds the second byte of a needle's character
      {"\x81\\\\", "\\", 0, false, 2},         // backslash as second byte is skipped
      {"\xD6\xDC\xBD\xDC", "\xBD\xDC", 0, false, 2},
      {"\xD6\xDC\xBD\xDC", "\xDC\xBD", 0, false, npos},
      {"ab", "abc", 0, false, npos},            // needle longer than the rest
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IndexOf(c.text, c.needle, c.from, c.ignoreCase), c.expected)
        << "text=" << c.text << " needle=" << c.needle << " from=" << c.from;
  }
}

TEST(CharWidthAt, StepsOverTwoByteCharactersAndALoneLeadByteAtTheEnd) {
  const Text text = "a\xB0" "A\xB0";
  EXPECT_EQ(CharWidthAt(text, 0), 1u);
  EXPECT_EQ(CharWidthAt(text, 1), 2u);
  EXPECT_EQ(CharWidthAt(text, 3), 1u);
}

TEST(ReplaceText, ReplacesEveryOccurrenceAtCharacterStarts) {
  struct Case {
    const char* text;
    const char* needle;
    const char* replacement;
    const char* expected;
  } cases[] = {
      {"a-a-a", "a", "b", "b-b-b"},
      {"aaa", "aa", "x", "xa"},  // no overlap
      {"A-a", "a", "b", "A-b"},  // exact case
      {"\xB0" "A" "A", "A", "z", "\xB0" "Az"},
      {"#\xD2\xFD\xBA\xC5" "x", "#\xD2\xFD\xBA\xC5", "\"", "\"x"},
      {"abc", "", "x", "abc"},
      {"", "a", "x", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaceText(c.text, c.needle, c.replacement), c.expected)
        << "text=" << c.text << " needle=" << c.needle;
  }
}

TEST(Casing, TouchesAsciiLettersOnly) {
  EXPECT_EQ(UpperAscii("ab\xB0" "a1z"), "AB\xB0" "a1Z");
  EXPECT_EQ(LowerAscii("AB\xB0" "A1Z"), "ab\xB0" "A1z");
}

TEST(TrimAsciiBlanks, DropsOuterSpacesAndTabsOnly) {
  EXPECT_EQ(TrimAsciiBlanks(" \t晴 天\t "), "晴 天");
  EXPECT_EQ(TrimAsciiBlanks("\xA1\xA1" "a" "\xA1\xA1"), "\xA1\xA1" "a" "\xA1\xA1");  // ideographic
  EXPECT_EQ(TrimAsciiBlanks(" \t "), "");
}

TEST(TextFromBytes, EndsAtTheFirstZeroByte) {
  EXPECT_EQ(TextFromBytes(ByteArray{'a', 'b', 0, 'c'}), "ab");
  EXPECT_EQ(TextFromBytes(ByteArray{'a', 'b'}), "ab");
  EXPECT_EQ(TextFromBytes(ByteArray{}), "");
}

}  // namespace
}  // namespace tonvia

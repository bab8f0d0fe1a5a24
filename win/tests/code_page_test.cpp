#include "win/code_page.h"

#include <gtest/gtest.h>

namespace tonvia {
namespace {

TEST(CodePageTest, BytesEndingInAMultibyteCharacterConvertExactly) {
  // No terminator follows the last byte (0x83), and none may be read beyond it.
  const ByteArray utf8 = {'k', 0xE5, 0x9F, 0xBA, 0xE8, 0xB0, 0x83};
  EXPECT_EQ(Utf8BytesToAnsi(utf8), "k基调");
  EXPECT_EQ(Utf8BytesToAnsi({0x7F}), "\x7F");
  EXPECT_EQ(Utf8BytesToAnsi({}), "");
}

TEST(CodePageTest, ConversionStopsAtTheFirstZero) {
  EXPECT_EQ(Utf8BytesToAnsi({'a', 0, 'b'}), "a");
  // "基" (U+57FA) then "A", with no terminating zero unit; then a unit string cut by a zero.
  EXPECT_EQ(WideBytesToAnsi({0xFA, 0x57, 'A', 0}), "基A");
  EXPECT_EQ(WideBytesToAnsi({'A', 0, 0, 0, 'B', 0}), "A");
  EXPECT_EQ(WideBytesToAnsi({'A', 0, 'B'}), "A");  // odd last byte ignored
}

TEST(CodePageTest, AnsiUtf16AndUtf8EachWay) {
  EXPECT_EQ(WideToAnsi(L"\u57FA\u8C03!"), "基调!");
  EXPECT_EQ(WideToAnsi(std::wstring(L"A\0B", 3)), "A");
  EXPECT_EQ(Utf8ToWide("\xE5\x9F\xBA!"), L"\u57FA!");
  EXPECT_EQ(AnsiToWide("基调!"), L"\u57FA\u8C03!");
  EXPECT_EQ(AnsiToUtf8("基调!"), "\xE5\x9F\xBA\xE8\xB0\x83!");
  EXPECT_EQ(AnsiToWide(""), L"");
  EXPECT_EQ(AnsiToUtf8(""), "");
  EXPECT_EQ(Utf8ToAnsi("\xE5\x9F\xBA\xE8\xB0\x83!"), "基调!");
}

TEST(CodePageTest, GbkDecodingRefusesBytesThatAreNoGbk) {
  EXPECT_EQ(GbkToUtf8("基调!"), std::optional<std::string>("\xE5\x9F\xBA\xE8\xB0\x83!"));
  EXPECT_EQ(GbkToUtf8(""), std::optional<std::string>(""));
  EXPECT_EQ(GbkToUtf8("\x81"), std::nullopt);  // a lead byte without its second byte
  EXPECT_EQ(GbkToUtf8("\x81\x7F"), std::nullopt);  // no second byte of GBK
}

}  // namespace
}  // namespace tonvia

#include "book/title_key.h"

#include <gtest/gtest.h>

namespace tonvia {
namespace {

TEST(TitleKeyTest, TrimsBlanksAndFoldsAsciiCaseOnly) {
  const struct {
    const char* title;
    const char* key;
  } cases[] = {
      {"Love Story", "love story"},
      {"love story ", "love story"},
      {" \t LOVE  Story\r\n", "love  story"},  // inner blanks stay
      {u8"\u3000晴天\u3000", u8"晴天"},         // ideographic spaces at the ends
      {u8"Ｌｏｖｅ", u8"Ｌｏｖｅ"},              // full-width letters are not ASCII
      {u8"ÀB", u8"Àb"},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TitleKey(c.title), c.key) << c.title;
}

}  // namespace
}  // namespace tonvia

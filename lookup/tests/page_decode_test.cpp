#include "lookup/page_decode.h"

#include <gtest/gtest.h>

namespace tonvia {
namespace {

TEST(PageDecodeTest, PercentEscapedUtf8BecomesCodePage936) {
  struct Case {
    const char* page;
    const char* expected;
  };
  for (const Case& c : {Case{"%E5%9F%BA%E8%B0%83!", "基调!"}, Case{"%e5%9f%ba%e8%b0%83!", "基调!"},
                        Case{"\xE5\x9F\xBA\xE8\xB0\x83", "基调"},  // plain UTF-8, no escapes
                        Case{"<br/>a+b", "<br/>a+b"}, Case{"%41%00%42", "AB"}, Case{"", ""}}) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(DecodePageText(c.page), c.expected);
  }
}

TEST(PageDecodeTest, BytesEndingInAMultibyteCharacterConvertExactly) {
  EXPECT_EQ(DecodePageText("k%E5%9F%BA%E8%B0%83"), "k基调");
}

}  // namespace
}  // namespace tonvia

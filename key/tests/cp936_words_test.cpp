#include "key/cp936_words.h"

#include <gtest/gtest.h>

#include "text/text.h"

namespace tonvia::cp936 {
namespace {

// The escapes stand for exactly the characters their comments name (the literals here are code
// page 936 bytes by the build's execution character set).
TEST(Cp936Words, EscapesAreTheBytesOfTheirWords) {
  const struct {
    const char* escaped;
    const char* literal;
  } cases[] = {
      {kMajorKey, "大调"},   {kMinorKey, "小调"},     {kKey, "调"},
      {kBaseKey, "基调"},    {kOriginalKey, "原调"},  {kSharp, "升"},
      {kFlat, "降"},         {kIs, "是"},             {kAs, "为"},
      {kTitleOpen, "《"},    {kTitleClose, "》"},     {kArrow, "→"},
      {kOpenParen, "（"},    {kComma, "，"},          {kCloseParen, "）"},
      {kColon, "："},        {kShiftLabel, "升降调"}, {kFullWidthForms, "！"},
      {kTitlePlaceholder, "{歌名}"},        {kKeyTextPlaceholder, "{基调}"},
      {kOriginalKeyPlaceholder, "{原调}"},  {kShiftedKeyPlaceholder, "{调}"},
      {kShiftPlaceholder, "{升降}"},        {kSingerKeyPlaceholder, "{我的调}"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.escaped), Text(c.literal));
}

}  // namespace
}  // namespace tonvia::cp936

#include "book/book_messages.h"

#include <gtest/gtest.h>

#include "book/book_limits.h"

namespace tonvia {
namespace {

ImportReport Failed(ImportOutcome outcome, std::size_t line = 0) {
  ImportReport report;
  report.outcome = outcome;
  report.line = line;
  return report;
}

TEST(BookMessagesTest, SaysWhatWasTakenSkippedAndWhy) {
  ImportReport skipped;
  skipped.taken = 12;
  skipped.skipped = 2;
  skipped.skippedListed = {{3, SkipReason::NoTitle}, {7, SkipReason::KeyTooLong}};
  ImportReport overflow;
  overflow.taken = 1;
  overflow.skipped = kMaxImportProblemsListed + 5;
  overflow.skippedListed.assign(kMaxImportProblemsListed, {2, SkipReason::NoKey});
  ImportReport clean;
  clean.taken = 3;
  const struct {
    ImportReport report;
    std::string starts;
    std::string ends;
  } cases[] = {
      {clean, u8"导入了 3 行，跳过 0 行。", u8"导入了 3 行，跳过 0 行。"},
      {skipped, u8"导入了 12 行，跳过 2 行：第 3 行没有歌名，第 7 行调太长。", u8"调太长。"},
      {overflow, u8"导入了 1 行，跳过 105 行：第 2 行没有调，", u8"第 2 行没有调，等。"},
      {Failed(ImportOutcome::UnclosedQuote, 4), u8"没有导入：第 4 行的引号没有结束。", u8"。"},
      {Failed(ImportOutcome::TooLarge), u8"没有导入：文件大于 8 MB。", u8"。"},
      {Failed(ImportOutcome::Binary), u8"没有导入：这不是文本文件。", u8"。"},
      {Failed(ImportOutcome::Busy), u8"没有导入：另一个程序正在写曲库", u8"。"},
  };
  for (const auto& c : cases) {
    const std::string text = ImportReportText(c.report);
    EXPECT_EQ(text.compare(0, c.starts.size(), c.starts), 0) << text;
    ASSERT_GE(text.size(), c.ends.size());
    EXPECT_EQ(text.substr(text.size() - c.ends.size()), c.ends) << text;
  }
}

}  // namespace
}  // namespace tonvia

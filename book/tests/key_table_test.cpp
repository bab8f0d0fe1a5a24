#include "book/key_table.h"

#include <string>

#include <gtest/gtest.h>

#include "book/tests/book_fixture.h"

namespace tonvia {
namespace {

std::string Rows(const std::vector<KeyRow>& rows) {
  std::string text;
  for (const KeyRow& row : rows) text += "[" + row.title + "|" + row.key + "]";
  return text;
}

std::string Skipped(const ImportReport& report) {
  std::string text;
  for (const SkippedRow& row : report.skippedListed) {
    text += std::to_string(row.line) + ":" + std::to_string(static_cast<int>(row.reason)) + " ";
  }
  return text;
}

TEST(KeyTableTest, ReadsTheFilesSingersKeep) {
  const std::string longKey(10000, 'x');
  const struct {
    const char* what;
    std::string bytes;
    ImportOutcome outcome;
    std::string rows;
    std::string skipped;  // "line:reason "
  } cases[] = {
      {"CSV with a header, CRLF", u8"歌名,我的调\r\n晴天,D调\r\nLove Story , 降两个半音 \r\n",
       ImportOutcome::Done, u8"[晴天|D调][Love Story|降两个半音]", ""},
      {"English header, LF, no line break at the end", "title,key\nA,1\nB,2",
       ImportOutcome::Done, "[A|1][B|2]", ""},
      {"no header; extra columns ignored", "A,1,2026-01-01\nB,2,x\n", ImportOutcome::Done,
       "[A|1][B|2]", ""},
      {"tab-separated, commas inside", "A\tC, then D\nB\t2\n", ImportOutcome::Done,
       "[A|C, then D][B|2]", ""},
      {"UTF-8 with a byte order mark", u8"\xEF\xBB\xBF歌名,调\n晴天,C\n", ImportOutcome::Done,
       u8"[晴天|C]", ""},
      {"GBK", "\xC7\xE7\xCC\xEC,D\xB5\xF7\r\n", ImportOutcome::Done, u8"[晴天|D调]", ""},
      {"quoted line breaks and doubled quotes",
       "\"A, the \"\"song\"\"\",\"line 1\r\nline 2\"\nB,2\n", ImportOutcome::Done,
       "[A, the \"song\"|line 1\r\nline 2][B|2]", ""},
      {"rows without title or key; blank lines", "A,\n\n,2\n  ,  \nB,2\n", ImportOutcome::Done,
       "[B|2]", "1:1 3:0 "},
      {"a 10,000-character cell; line counted across a quoted break",
       "\"A\nA\",1\nB," + longKey + "\nC,3\n", ImportOutcome::Done, "[A\nA|1][C|3]", "3:3 "},
      {"binary", std::string("PK\x03\x04\0\0\x08\0", 8), ImportOutcome::Binary, "", ""},
      {"UTF-16", std::string("\xFF\xFE" "A\0,\0" "1\0", 8), ImportOutcome::Utf16, "", ""},
      {"neither UTF-8 nor GBK", "A,\xFF\xFF\xFF\n", ImportOutcome::NotDecodable, "", ""},
      {"a quote never closed", "A,1\nB,\"2\nC,3\n", ImportOutcome::UnclosedQuote, "", ""},
  };
  for (const auto& c : cases) {
    ImportReport report;
    const std::vector<KeyRow> rows = ReadKeyTable(c.bytes, DecodeGbkForTest, &report);
    EXPECT_EQ(report.outcome, c.outcome) << c.what;
    EXPECT_EQ(Rows(rows), c.rows) << c.what;
    EXPECT_EQ(Skipped(report), c.skipped) << c.what;
  }
}

TEST(KeyTableTest, TellsWhereAnUnclosedQuoteOpened) {
  ImportReport report;
  ReadKeyTable("A,1\nB,\"2\nC,3\n", DecodeGbkForTest, &report);
  EXPECT_EQ(report.line, 2u);
}

TEST(KeyTableTest, ListsTheFirstSkippedRowsAndCountsAll) {
  std::string bytes;
  for (int i = 0; i < 250; ++i) bytes += "no key " + std::to_string(i) + "\n";
  ImportReport report;
  EXPECT_TRUE(ReadKeyTable(bytes, DecodeGbkForTest, &report).empty());
  EXPECT_EQ(report.skipped, 250u);
  EXPECT_EQ(report.skippedListed.size(), 100u);
}

}  // namespace
}  // namespace tonvia

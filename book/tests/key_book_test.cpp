#include "book/key_book.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "book/book_limits.h"
#include "book/book_schema.h"
#include "book/sqlite_statement.h"
#include "book/tests/book_fixture.h"

namespace tonvia {
namespace {

using KeyBookTest = BookTest;

std::string Titles(const std::vector<MyKeyEntry>& entries) {
  std::string titles;
  for (const MyKeyEntry& entry : entries) titles += entry.title + ";";
  return titles;
}

TEST_F(KeyBookTest, KeepsMyKeysByFoldedTitleAcrossOpenings) {
  {
    KeyBook book(BookPath(), Clock());
    ASSERT_TRUE(book.Ready()) << book.ProblemDetail();
    EXPECT_EQ(book.SetMyKey("Love Story", u8"D大调，比原调低两个半音"), WriteResult::Done);
    EXPECT_EQ(book.MyKeyFor("love story "), u8"D大调，比原调低两个半音");
    now_ += 60;
    // The same title in another case replaces it and becomes the title shown.
    EXPECT_EQ(book.SetMyKey(" LOVE STORY", "E"), WriteResult::Done);
    EXPECT_EQ(book.MyKeyFor(u8"\u3000Love Story"), "E");
    EXPECT_EQ(book.MyKeyFor("Love Song"), std::nullopt);
  }
  KeyBook book(BookPath(), Clock());
  const std::vector<MyKeyEntry> entries = book.ListMyKeys("", 10);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].title, "LOVE STORY");
  EXPECT_EQ(entries[0].key, "E");
  EXPECT_EQ(entries[0].savedAt, now_);
  // An empty key removes the entry.
  EXPECT_EQ(book.SetMyKey("love story", "  "), WriteResult::Done);
  EXPECT_EQ(book.MyKeyFor("Love Story"), std::nullopt);
  EXPECT_TRUE(book.ListMyKeys("", 10).empty());
}

TEST_F(KeyBookTest, RejectsWhatItCannotKeepWithoutChangingTheBook) {
  KeyBook book(BookPath(), Clock());
  ASSERT_EQ(book.SetMyKey("A", "1"), WriteResult::Done);
  EXPECT_EQ(book.SetMyKey("  ", "1"), WriteResult::Rejected);
  EXPECT_EQ(book.SetMyKey("A", std::string(kMaxKeyChars + 1, 'k')), WriteResult::Rejected);
  EXPECT_EQ(book.SetMyKey(std::string(kMaxTitleChars + 1, 't'), "1"), WriteResult::Rejected);
  EXPECT_EQ(book.SetMyKey("A", "\xB5\xF7"), WriteResult::Rejected);  // GBK, not UTF-8
  EXPECT_EQ(book.SetPitchShift("A", 13), WriteResult::Rejected);
  EXPECT_EQ(book.SaveAnswer("http://s", "A", std::string(kMaxAnswerBytes + 1, 'a')),
            WriteResult::Rejected);
  EXPECT_EQ(book.MyKeyFor("A"), "1");
  EXPECT_EQ(book.SetMyKey("A", std::string(kMaxKeyChars, 'k')), WriteResult::Done);
}

TEST_F(KeyBookTest, FiltersMyKeysAsTheSingerTypes) {
  KeyBook book(BookPath(), Clock());
  for (const char* title : {"Love Story", "Lovers", u8"晴天", u8"晴天娃娃", "Yesterday"}) {
    ASSERT_EQ(book.SetMyKey(title, "C"), WriteResult::Done);
  }
  EXPECT_EQ(Titles(book.ListMyKeys("", 10)), u8"Love Story;Lovers;Yesterday;晴天;晴天娃娃;");
  EXPECT_EQ(Titles(book.ListMyKeys("LOVE", 10)), "Love Story;Lovers;");
  EXPECT_EQ(Titles(book.ListMyKeys(" sto", 10)), "Love Story;");  // blanks at the ends do not count
  EXPECT_EQ(Titles(book.ListMyKeys(u8"天娃", 10)), u8"晴天娃娃;");
  EXPECT_EQ(Titles(book.ListMyKeys("e", 2)), "Love Story;Lovers;");
  // Wildcards of LIKE are plain characters here.
  EXPECT_EQ(Titles(book.ListMyKeys("%", 10)), "");
}

TEST_F(KeyBookTest, KeepsAPitchShiftPerTitle) {
  KeyBook book(BookPath(), Clock());
  EXPECT_EQ(book.PitchShiftFor("A"), 0);
  EXPECT_EQ(book.SetPitchShift("A", -12), WriteResult::Done);
  EXPECT_EQ(book.PitchShiftFor(" a "), -12);
  EXPECT_EQ(book.SetPitchShift("a", 12), WriteResult::Done);
  EXPECT_EQ(book.PitchShiftFor("A"), 12);
  EXPECT_EQ(book.SetPitchShift("A", 0), WriteResult::Done);
  EXPECT_EQ(book.PitchShiftFor("A"), 0);
  // Independent of the key.
  EXPECT_EQ(book.MyKeyFor("A"), std::nullopt);
}

TEST_F(KeyBookTest, SavesTheLastAnswerPerSiteAndTitle) {
  KeyBook book(BookPath(), Clock());
  EXPECT_EQ(book.SaveAnswer("http://a", "Song", u8"基调：C"), WriteResult::Done);
  now_ += 86400;
  EXPECT_EQ(book.SaveAnswer("http://a", "song ", u8"基调：D"), WriteResult::Done);
  EXPECT_EQ(book.SaveAnswer("http://b", "Song", u8"基调：E"), WriteResult::Done);
  const std::optional<SavedAnswer> a = book.SavedAnswerFor("http://a", "SONG");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->answer, u8"基调：D");
  EXPECT_EQ(a->savedAt, now_);
  EXPECT_EQ(book.SavedAnswerFor("http://b", "Song")->answer, u8"基调：E");
  EXPECT_EQ(book.SavedAnswerFor("http://c", "Song"), std::nullopt);
}

TEST_F(KeyBookTest, ListsThePlayHistoryNewestFirst) {
  KeyBook book(BookPath(), Clock());
  const KeySource sources[] = {KeySource::None, KeySource::MyKey, KeySource::Site,
                               KeySource::SavedAnswer};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(book.AddPlay("Song " + std::to_string(i), "x - Song.krc", "C", sources[i]),
              WriteResult::Done);
    ++now_;
  }
  EXPECT_EQ(book.AddPlay("A", "a.krc", "\xB5\xF7", KeySource::Site), WriteResult::Rejected);
  // A huge text shown is kept cut at a character start.
  std::string longText = "a";
  while (longText.size() < 2 * kMaxHistoryTextBytes) longText += u8"调";
  ASSERT_EQ(book.AddPlay(u8"长", "f.krc", longText, KeySource::Site), WriteResult::Done);

  const std::vector<PlayRecord> plays = book.RecentPlays(3);
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].title, u8"长");
  EXPECT_LE(plays[0].keyShown.size(), kMaxHistoryTextBytes);
  EXPECT_EQ(longText.compare(0, plays[0].keyShown.size(), plays[0].keyShown), 0);
  EXPECT_EQ(plays[0].keyShown.size() % 3, 1u);  // "a" and whole characters
  EXPECT_EQ(plays[1].title, "Song 3");
  EXPECT_EQ(plays[1].source, KeySource::SavedAnswer);
  EXPECT_EQ(plays[1].playedAt, now_ - 1);
  EXPECT_EQ(plays[2].source, KeySource::Site);
  EXPECT_EQ(plays[2].lyricFile, "x - Song.krc");
  EXPECT_EQ(book.RecentPlays(100).size(), 5u);
}

TEST_F(KeyBookTest, ImportsInOneTransactionAndReportsSkippedRows) {
  KeyBook book(BookPath(), Clock());
  ASSERT_EQ(book.SetMyKey("A", "old"), WriteResult::Done);
  const ImportReport report =
      book.ImportKeyTable(u8"歌名,我的调\r\na,new\r\nB,2\r\nC,\r\n", DecodeGbkForTest);
  EXPECT_EQ(report.outcome, ImportOutcome::Done);
  EXPECT_EQ(report.taken, 2u);
  EXPECT_EQ(report.skipped, 1u);
  EXPECT_EQ(book.MyKeyFor("A"), "new");
  EXPECT_EQ(book.MyKeyFor("b"), "2");
  // A file that fails as a whole changes nothing.
  EXPECT_EQ(book.ImportKeyTable("D,4\nE,\"5\n", DecodeGbkForTest).outcome,
            ImportOutcome::UnclosedQuote);
  EXPECT_EQ(book.MyKeyFor("D"), std::nullopt);
}

TEST_F(KeyBookTest, RefusesImportFilesTooLargeOrMissingWithoutReadingThem) {
  KeyBook book(BookPath(), Clock());
  const std::string huge = PathOf("huge.csv");
  WriteFile(huge, "A,1\n");
  std::filesystem::resize_file(std::filesystem::u8path(huge), 100u << 20);  // sparse
  EXPECT_EQ(book.ImportKeys(huge, DecodeGbkForTest).outcome, ImportOutcome::TooLarge);
  EXPECT_EQ(book.ImportKeys(PathOf("none.csv"), DecodeGbkForTest).outcome,
            ImportOutcome::CannotRead);
  EXPECT_EQ(book.MyKeyFor("A"), std::nullopt);
  const std::string fine = PathOf(u8"我的调.csv");
  WriteFile(fine, "A,1\n");
  EXPECT_EQ(book.ImportKeys(fine, DecodeGbkForTest).taken, 1u);
}

TEST_F(KeyBookTest, ExportsCsvThatImportsBackUnchanged) {
  const std::string csv = PathOf("keys.csv");
  {
    KeyBook book(BookPath(), Clock());
    ASSERT_EQ(book.SetMyKey("B, the \"song\"", "line 1\r\nline 2"), WriteResult::Done);
    ASSERT_TRUE(book.ExportMyKeys(csv));
    ASSERT_EQ(book.SetMyKey(u8"晴天", u8"D调"), WriteResult::Done);
    ASSERT_TRUE(book.ExportMyKeys(csv));  // over the older export
  }
  const std::string bytes = ReadFile(csv);
  const std::string expectedStart = u8"\xEF\xBB\xBF歌名,我的调,保存时间\r\n"
                                    "\"B, the \"\"song\"\"\",\"line 1\r\nline 2\",";
  EXPECT_EQ(bytes.substr(0, expectedStart.size()), expectedStart);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(csv + ".tmp")));

  KeyBook other(PathOf("other.db"), Clock());
  const ImportReport report = other.ImportKeys(csv, DecodeGbkForTest);
  EXPECT_EQ(report.taken, 2u);
  EXPECT_EQ(report.skipped, 0u);
  EXPECT_EQ(other.MyKeyFor("b, the \"song\""), "line 1\r\nline 2");
  EXPECT_EQ(other.MyKeyFor(u8"晴天"), u8"D调");
}

TEST_F(KeyBookTest, ExportsTheHistoryOldestFirst) {
  KeyBook book(BookPath(), Clock());
  ASSERT_EQ(book.AddPlay("A", "a.krc", u8"我的调：C", KeySource::MyKey), WriteResult::Done);
  ASSERT_EQ(book.AddPlay("B", "b.krc", "", KeySource::None), WriteResult::Done);
  const std::string csv = PathOf("history.csv");
  ASSERT_TRUE(book.ExportHistory(csv));
  const std::string bytes = ReadFile(csv);
  EXPECT_NE(bytes.find(u8"时间,歌名,歌词文件,显示的调,来源\r\n"), std::string::npos);
  const std::size_t a = bytes.find(u8",A,a.krc,我的调：C,我的调\r\n");
  const std::size_t b = bytes.find(u8",B,b.krc,,无\r\n");
  EXPECT_NE(a, std::string::npos);
  EXPECT_NE(b, std::string::npos);
  EXPECT_LT(a, b);
}

// The log is copied into the book on the side, not inside a commit: the book file grows while
// the singer's writes go on returning at once.
TEST_F(KeyBookTest, CopiesTheWriteAheadLogIntoTheBookAside) {
  KeyBook book(BookPath(), Clock());
  const auto bookSize = [&] { return std::filesystem::file_size(std::filesystem::u8path(BookPath())); };
  const std::uintmax_t before = bookSize();
  std::string table;
  for (int i = 0; i < 6000; ++i) table += "Song " + std::to_string(i) + "," + std::string(900, 'k') + "\n";
  ASSERT_EQ(book.ImportKeyTable(table, DecodeGbkForTest).taken, 6000u);
  for (int wait = 0; wait < 200 && bookSize() < before + (4u << 20); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_GE(bookSize(), before + (4u << 20));
  EXPECT_EQ(book.MyKeyFor("song 5999"), std::string(900, 'k'));
}

TEST_F(KeyBookTest, BringsAnOlderBookUpToDateKeepingItsRows) {
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(BookPath().c_str(), &raw), SQLITE_OK);
    Connection db(raw);
    ASSERT_EQ(MigrateBookTo(raw, 1), SQLITE_OK);
    ASSERT_EQ(Execute(raw, "INSERT INTO my_keys VALUES('a', 'A', 'C', 1)"), SQLITE_OK);
  }
  KeyBook book(BookPath(), Clock());
  ASSERT_TRUE(book.Ready()) << book.ProblemDetail();
  EXPECT_EQ(book.MyKeyFor("A"), "C");
  EXPECT_EQ(book.SetPitchShift("A", 2), WriteResult::Done);
  EXPECT_EQ(book.PitchShiftFor("A"), 2);

  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(BookPath().c_str(), &raw), SQLITE_OK);
  Connection db(raw);
  int rc;
  Statement version = Prepare(raw, "PRAGMA user_version", &rc);
  StatementUse use(version.get());
  ASSERT_EQ(use.Step(), SQLITE_ROW);
  EXPECT_EQ(use.NumberAt(0), BookSchemaVersion());
}

}  // namespace
}  // namespace tonvia

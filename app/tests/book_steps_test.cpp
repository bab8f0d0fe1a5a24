// The key book's steps between the site's extraction and presentation and after them, on a
// field store in memory and a book in a folder of its own: what the results box shows, what
// the book keeps, and that an empty book changes nothing.
#include "app/book_steps.h"

#include <gtest/gtest.h>

#include "lookup/key_site_steps.h"
#include "lookup/key_text.h"
#include "lookup/site_address.h"
#include "tests/support/temp_folder.h"
#include "tick/memory_field_store.h"

namespace tonvia {
namespace {

constexpr char kTitle[] = "青石巷";
constexpr char kKeyPage[] = "<div class=\"text\">《青石巷》 原唱：林晚舟 基调：C大调<br/>";
constexpr char kSiteText[] = "\r\n\r\n《青石巷》 原唱：林晚舟 基调：C大调 ";
constexpr char kPageWithoutKey[] = "<h1>404</h1>";

// Counts the writes into the results box.
class CountingFieldStore : public MemoryFieldStore {
 public:
  void Write(Field field, const Text& text) override {
    if (field == Field::Results) ++resultsWrites;
    MemoryFieldStore::Write(field, text);
  }
  int resultsWrites = 0;
};

class BookStepsTest : public ::testing::Test {
 protected:
  BookStepsTest() : settings_({folder_.Path() + "vazada.ini", Text(), folder_.Path() + "book.db"}), book_(settings_) {}

  // The steps of a tick from the extraction to the play history, on a page as fetched.
  Text RunTick(const Text& page, bool withBook = true) {
    TickSteps steps;
    steps.push_back(std::make_unique<KeyTextExtraction>());
    if (withBook) steps.push_back(std::make_unique<BookKeyLookup>(book_, settings_));
    steps.push_back(std::make_unique<KeyTextPresentation>(presenter_));
    if (withBook) {
      steps.push_back(std::make_unique<SiteAnswerKeeping>(book_, settings_));
      steps.push_back(std::make_unique<PlayHistoryOutput>(book_));
    }
    fields_ = CountingFieldStore();
    fields_.Write(Field::FullName, "林晚舟 - 青石巷(Live).krc");
    fields_.Write(Field::PageText, page);
    fields_.resultsWrites = 0;
    TickState tick;
    tick.song = kTitle;
    RunStepsHandlingMessages(steps, fields_, tick);
    return fields_.Read(Field::Results);
  }

  Text Site() const { return SiteBaseAddress(settings_); }

  TempFolder folder_;
  Settings settings_;
  ProgramBook book_;
  CountingFieldStore fields_;
  ResultsBoxPresenter presenter_;
};

TEST_F(BookStepsTest, AnEmptyBookChangesNoResultAndNoWrite) {
  // The page with a key last: its answer is kept from then on.
  for (const Text& page : {Text(), Text(kPageWithoutKey), Text(kKeyPage)}) {
    SCOPED_TRACE(page);
    const Text without = RunTick(page, false);
    EXPECT_EQ(RunTick(page), without);
    EXPECT_EQ(fields_.resultsWrites, 1);
  }
  EXPECT_EQ(RunTick(kKeyPage), kSiteText);
}

TEST_F(BookStepsTest, MyKeyComesFirstThenWhatTheSiteGave) {
  ASSERT_EQ(book_.SetMyKey(" 青石巷 ", "D大调，比原调低两个半音"), WriteResult::Done);
  EXPECT_EQ(RunTick(kKeyPage), Text("我的调：D大调，比原调低两个半音\r\n\r\n") + kSiteText);
  EXPECT_EQ(fields_.resultsWrites, 1);
  EXPECT_EQ(RunTick(kPageWithoutKey), Text("我的调：D大调，比原调低两个半音\r\n\r\n") + kNotFoundMessage);
  // Removed again: as without a book.
  ASSERT_EQ(book_.SetMyKey(kTitle, ""), WriteResult::Done);
  EXPECT_EQ(RunTick(kKeyPage), kSiteText);
}

TEST_F(BookStepsTest, TheSavedAnswerStandsInOnlyWhenTheSiteGaveNothing) {
  EXPECT_EQ(RunTick(Text()), kNotFoundMessage);  // nothing saved yet
  RunTick(kKeyPage);                             // the site's answer is kept
  const std::optional<SavedAnswerText> saved = book_.SavedAnswerFor(Site(), kTitle);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->answer, kSiteText);
  EXPECT_EQ(RunTick(Text()), Text(kSiteText) + "\r\n\r\n（网站暂时连不上，以上是 " + saved->savedOn + " 保存的结果）");
  EXPECT_EQ(saved->savedOn.size(), 10u);  // YYYY-MM-DD
  // A site that answers without a key is no site out of reach.
  EXPECT_EQ(RunTick(kPageWithoutKey), kNotFoundMessage);
  // Saved per site: another site's answer is not this one's.
  EXPECT_FALSE(book_.SavedAnswerFor("http://other.example", kTitle));
}

TEST_F(BookStepsTest, EverySongAddsAPlayWithWhatWasShownAndItsSource) {
  RunTick(Text());
  RunTick(kKeyPage);
  RunTick(Text());
  ASSERT_EQ(book_.SetMyKey(kTitle, "D"), WriteResult::Done);
  RunTick(kKeyPage);
  const std::vector<PlayRecordText> plays = book_.RecentPlays(10);
  ASSERT_EQ(plays.size(), 4u);
  const KeySource sources[] = {KeySource::MyKey, KeySource::SavedAnswer, KeySource::Site, KeySource::None};
  for (std::size_t i = 0; i < plays.size(); ++i) {
    EXPECT_EQ(plays[i].source, sources[i]) << i;
    EXPECT_EQ(plays[i].title, kTitle);
    EXPECT_EQ(plays[i].lyricFile, "林晚舟 - 青石巷(Live).krc");
  }
  EXPECT_EQ(plays[0].keyShown, Text("我的调：D\r\n\r\n") + kSiteText);
  EXPECT_EQ(plays[3].keyShown, kNotFoundMessage);
}

TEST_F(BookStepsTest, ABookThatCannotBeOpenedLeavesEveryResultAsWithoutOne) {
  folder_.MakeFile("blocked");  // a file where the book's folder would be
  ProgramBook blocked(Settings({folder_.Path() + "vazada.ini", Text(), folder_.Path() + "blocked\\book.db"}));
  EXPECT_FALSE(blocked.Ready());
  EXPECT_NE(blocked.Problem(), BookProblem::None);
  EXPECT_EQ(blocked.SetMyKey(kTitle, "D"), WriteResult::Unavailable);
  EXPECT_FALSE(blocked.MyKeyFor(kTitle));
}

}  // namespace
}  // namespace tonvia

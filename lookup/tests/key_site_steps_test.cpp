#include "lookup/key_site_steps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "tick/memory_field_store.h"
#include "lookup/key_text.h"
#include "lookup/results_fit.h"
#include "lookup/site_address.h"
#include "tests/support/settings_file.h"
#include "tests/support/test_site.h"

namespace tonvia {
namespace {

using ::testing::AnyOf;
using ::testing::HasSubstr;
using test_support::LastRequest;
using test_support::ResetRequestLog;
using test_support::SettingsFile;
using test_support::TestSite;

// The key steps, given the song as the detection step yields it from the title field.
void RunKeySiteSteps(FieldStore& fields, const Settings& settings) {
  ResultsBoxPresenter presenter;
  TickSteps steps;
  steps.push_back(std::make_unique<SitePageFetch>(settings));
  steps.push_back(std::make_unique<KeyTextExtraction>());
  steps.push_back(std::make_unique<KeyTextPresentation>(presenter));
  TickState tick;
  tick.song = fields.Read(Field::SongTitle);
  RunStepsHandlingMessages(steps, fields, tick);
}

// What the window shows after a lookup: the results box and the page field.
struct LookupRun {
  Text results;
  Text page;
};

LookupRun RunLookup(const Text& title, const char* site) {
  SettingsFile settings(site);
  MemoryFieldStore fields;
  fields.Write(Field::SongTitle, title);
  fields.Write(Field::PageText, "previous page");
  fields.Write(Field::Results, "previous results");
  RunKeySiteSteps(fields, settings.settings());
  return {fields.Read(Field::Results), fields.Read(Field::PageText)};
}

TEST(KeySiteStepsTest, KnownSongShowsItsKeyParagraphsFormatted) {
  struct Case {
    const char* title;
    const char* results;
  };
  for (const Case& c : {
           Case{"青石巷",
                "\r\n\r\n《青石巷》 原唱：林晚舟 基调：C大调 "
                "\r\n\r\n《青石巷》(Live版) 演唱：林晚舟 基调：D大调\n副歌升调后为D大调 "},
           Case{"晚风 七月",  // a blank in the title goes into the address unescaped
                "\r\n\r\n《晚风 七月》 原唱：许念安 基调：F大调 "
                "\r\n\r\n《晚风 七月》(Live版) 演唱：许念安 基调：G大调\n副歌升调后为G大调 "},
           Case{"海盐与风",  // a page served percent-escaped
                "\r\n\r\n《海盐与风》 原唱：秦若溪 基调：G大调 "}}) {
    SCOPED_TRACE(c.title);
    const LookupRun run = RunLookup(c.title, TestSite().c_str());
    EXPECT_EQ(run.results, c.results);
    EXPECT_THAT(run.page, HasSubstr(Text("<title>") + c.title + " - 电音基调库</title>"));
  }
}

TEST(KeySiteStepsTest, RequestsTheSongPageByItsTitle) {
  RunLookup("青石巷", (TestSite() + "/").c_str());
  // The title goes into the address unescaped; whether the client layer then sends its code
  // page 936 bytes as they are or percent-encoded is its own business.
  EXPECT_THAT(LastRequest().requestLine,
              AnyOf("GET /dianyin_青石巷.html HTTP/1.1",
                    "GET /dianyin_%C7%E0%CA%AF%CF%EF.html HTTP/1.1"));
}

TEST(KeySiteStepsTest, NothingFoundShowsTheMessage) {
  struct Case {
    const char* title;
    Text site;
    const char* page;
  };
  for (const Case& c : {Case{"没有这首歌", TestSite(), "<h1>404</h1>"},
                        Case{"无名的信", TestSite(), "暂无人分享"},  // page without a key
                        Case{"青石巷", "http://127.0.0.1:1", ""}}) {  // site unreachable
    SCOPED_TRACE(c.title);
    const LookupRun run = RunLookup(c.title, c.site.c_str());
    EXPECT_EQ(run.results, kNotFoundMessage);
    if (*c.page) {
      EXPECT_THAT(run.page, HasSubstr(c.page));
    } else {
      EXPECT_EQ(run.page, "");
    }
  }
}

// A key text too long to wrap at once is cut for the box, but whether a key was found is
// decided on the whole text: here the key word lies past the cut, after 8 KiB of filler on one
// line that the markers take into the first key paragraph.
TEST(KeySiteStepsTest, KeyWordPastTheCutOfALongKeyTextStillCounts) {
  SettingsFile settings((TestSite() + "/with/pad=8192/").c_str());
  MemoryFieldStore fields;
  fields.Write(Field::SongTitle, "青石巷");
  fields.Write(Field::KeyPrefixMarker, "<p>");
  RunKeySiteSteps(fields, settings.settings());
  const Text results = fields.Read(Field::Results);
  EXPECT_NE(results, kNotFoundMessage);
  EXPECT_LT(results.size(), 8192u);
  EXPECT_THAT(results, ::testing::EndsWith(kResultsCutMark));
}

TEST(KeySiteStepsTest, EmptyTitleMakesNoRequestAndChangesNothing) {
  ResetRequestLog();
  SettingsFile settings(TestSite().c_str());
  MemoryFieldStore fields;
  fields.Write(Field::SongTitle, "");
  fields.Write(Field::Results, "previous results");
  fields.Write(Field::PageText, "previous page");
  RunKeySiteSteps(fields, settings.settings());
  EXPECT_EQ(fields.Read(Field::Results), "previous results");
  EXPECT_EQ(fields.Read(Field::PageText), "previous page");
  EXPECT_EQ(LastRequest().requestLine, "");
}

TEST(SiteAddressTest, BaseAddressFromSettingsOrTheDefault) {
  struct Case {
    const char* setting;  // nullptr: the file is missing
    const char* expected;
  };
  for (const Case& c : {Case{nullptr, "http://127.0.0.1:8976"}, Case{"", "http://127.0.0.1:8976"},
                        Case{"http://keys.example:81/", "http://keys.example:81"},
                        Case{"http://keys.example", "http://keys.example"}}) {
    SCOPED_TRACE(c.setting ? c.setting : "(no file)");
    SettingsFile settings(c.setting);
    EXPECT_EQ(SiteBaseAddress(settings.settings()), c.expected);
  }
  EXPECT_EQ(SongPageAddress("http://h", "歌 名"), "http://h/dianyin_歌 名.html");
}

}  // namespace
}  // namespace tonvia

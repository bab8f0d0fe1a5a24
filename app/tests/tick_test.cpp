// A whole tick of the window's steps, from a lyric file in a real folder to the key text in the
// results box, against the local key-database site.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/tick_steps.h"
#include "lookup/key_text.h"
#include "players/player_table.h"
#include "tests/support/settings_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_site.h"
#include "tick/memory_field_store.h"

namespace tonvia {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(TickTest, OneTickShowsTheKeyOfTheNewSongAndEmptiesTheFolder) {
  struct Case {
    const char* lyricFile;
    int shift;  // remembered for the song before the tick
    const char* results;
    const char* page;
  };
  const char* const qingshixiang = "\r\n\r\n《青石巷》 原唱：林晚舟 基调：C大调 "
                                   "\r\n\r\n《青石巷》(Live版) 演唱：林晚舟 基调：D大调\n副歌升调后为D大调 ";
  const Text shifted = Text("升降调 +2：C大调 → D大调（1=D，Auto-Tune：D Major）\r\n"
                            "升降调 +2：D大调 → E大调（1=E，Auto-Tune：E Major）\r\n\r\n") +
                       qingshixiang;
  for (const Case& c : {Case{"林晚舟 - 青石巷(Live).krc", 0, qingshixiang,
                             "<title>青石巷 - 电音基调库</title>"},
                        Case{"林晚舟 - 青石巷(Live).krc", 2, shifted.c_str(),
                             "<title>青石巷 - 电音基调库</title>"},
                        Case{"某人 - 没有这首歌(Live).krc", 0, kNotFoundMessage, "<h1>404</h1>"},
                        Case{"某人 - 没有这首歌(Live).krc", -3, kNotFoundMessage, "<h1>404</h1>"}}) {
    SCOPED_TRACE(Text(c.lyricFile) + " shifted " + std::to_string(c.shift));
    test_support::SettingsFile settings(test_support::TestSite().c_str());
    TempFolder folder;
    folder.MakeFile(c.lyricFile);
    MemoryFieldStore fields;
    fields.Write(Field::DriveLetter, folder.DriveLetter());
    fields.Write(Field::LyricFolderSuffix, folder.PathAfterDriveLetter());

    const Settings tickSettings = settings.settings();
    ProgramBook book(tickSettings);  // the settings name no book: the tick runs without one
    ShiftMemory shifts(nullptr);
    shifts.Remember("青石巷", c.shift);
    shifts.Remember("没有这首歌", c.shift);
    PresentedSong song(shifts, nullptr);
    TitleSongInbox noTitles;
    RunTickHandlingMessages(MakeTickSteps(tickSettings, book, song, [] { return true; }, noTitles),
                            fields);

    EXPECT_EQ(fields.Read(Field::Results), c.results);
    EXPECT_THAT(fields.Read(Field::PageText), HasSubstr(c.page));
    EXPECT_THAT(folder.List(), IsEmpty());
  }
}

// A song from a player's title goes the same way; a lyric file waiting meanwhile stays for the
// next tick, which finds its song just looked up and changes nothing.
TEST(TickTest, ASongFromATitleIsLookedUpAndTheSameSongsLyricFileIsNot) {
  test_support::SettingsFile settings(test_support::TestSite().c_str());
  TempFolder folder;
  folder.MakeFile("林晚舟 - 青石巷(Live).krc");
  MemoryFieldStore fields;
  fields.Write(Field::DriveLetter, folder.DriveLetter());
  fields.Write(Field::LyricFolderSuffix, folder.PathAfterDriveLetter());
  const Settings tickSettings = settings.settings();
  ProgramBook book(tickSettings);  // the settings name no book
  ShiftMemory shifts(nullptr);
  PresentedSong song(shifts, nullptr);
  TitleSongInbox titles;
  const TickSteps steps = MakeTickSteps(tickSettings, book, song, [] { return true; }, titles);

  titles.Put(*SongFromTitle(kPlayers[2], "青石巷 - 林晚舟"));
  RunTickHandlingMessages(steps, fields);
  EXPECT_EQ(fields.Read(Field::FullName), "青石巷 - 林晚舟");
  EXPECT_THAT(fields.Read(Field::Results), HasSubstr("《青石巷》 原唱：林晚舟 基调：C大调"));
  EXPECT_EQ(folder.List().size(), 1u);

  fields.Write(Field::Results, "");
  RunTickHandlingMessages(steps, fields);
  EXPECT_THAT(folder.List(), IsEmpty());
  EXPECT_EQ(fields.Read(Field::Results), "");
}

}  // namespace
}  // namespace tonvia

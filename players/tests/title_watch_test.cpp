#include "players/title_watch.h"

#include <gtest/gtest.h>

#include "players/player_table.h"

namespace tonvia {
namespace {

// One player's titles in turn and the song title each one reports (null: none).
TEST(TitleWatch, ReportsEachSongOnce) {
  const struct {
    const char* title;
    const char* reported;
  } steps[] = {
      {"酷狗音乐", nullptr},                         // idle
      {"周杰伦 - 晴天 - 酷狗音乐   ", "晴天"},
      {"杰伦 - 晴天 - 酷狗音乐   周", nullptr},      // the marquee moves on
      {"天 - 酷狗音乐   周杰伦 - 晴", nullptr},
      {"酷狗音乐", nullptr},                         // paused
      {"周杰伦 - 晴天 - 酷狗音乐   ", nullptr},      // goes on: the same song
      {"", nullptr},
      {"周杰伦 - 稻香 - 酷狗音乐   ", "稻香"},
      {"伦 - 稻香 - 酷狗音乐   周杰", nullptr},
      {"周杰伦 - 晴天 - 酷狗音乐   ", "晴天"},       // played again after another song
      {"别人 - 晴天 - 酷狗音乐   ", "晴天"},         // same title, another artist
  };
  TitleWatch watch(kPlayers[0]);
  ASSERT_STREQ(watch.player().player, "KuGou");
  for (const auto& step : steps) {
    const std::optional<PlayerSong> song = watch.Offer(step.title);
    if (step.reported) {
      ASSERT_TRUE(song) << step.title;
      EXPECT_EQ(song->title, step.reported) << step.title;
    } else {
      EXPECT_FALSE(song) << step.title << " gave " << song->title;
    }
  }
}

}  // namespace
}  // namespace tonvia

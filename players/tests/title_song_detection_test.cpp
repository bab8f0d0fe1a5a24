#include "players/title_song_detection.h"

#include <gtest/gtest.h>

#include "players/player_table.h"
#include "tick/memory_field_store.h"

namespace tonvia {
namespace {

// A song from a title fills the fields as a lyric file's does: the whole title as the player
// meant it (unrotated, without its padding) and the song title; the latest song waiting wins,
// and a tick with none waiting changes no field.
TEST(TitleSongDetection, TheLatestSongFillsTheFieldsAndNoSongChangesNothing) {
  TitleSongInbox inbox;
  const TitleSongDetection step(inbox);
  MemoryFieldStore fields;
  fields.Write(Field::FullName, "歌手 - 旧歌(Live).krc");
  fields.Write(Field::SongTitle, "旧歌");

  TickState idle;
  EXPECT_FALSE(step.RunHandlingMessages(fields, idle));
  EXPECT_EQ(fields.Read(Field::FullName), "歌手 - 旧歌(Live).krc");
  EXPECT_EQ(fields.Read(Field::SongTitle), "旧歌");

  inbox.Put(*SongFromTitle(kPlayers[0], "周杰伦 - 稻香 - 酷狗音乐   "));
  inbox.Put(*SongFromTitle(kPlayers[0], "香 - 酷狗音乐   周杰伦 - 晴天 - Live - 稻"));
  TickState tick;
  EXPECT_TRUE(step.RunHandlingMessages(fields, tick));
  EXPECT_EQ(tick.song, "晴天 - Live - 稻香");
  EXPECT_EQ(fields.Read(Field::SongTitle), "晴天 - Live - 稻香");
  EXPECT_EQ(fields.Read(Field::FullName), "周杰伦 - 晴天 - Live - 稻香 - 酷狗音乐");
  EXPECT_FALSE(inbox.HasSong());

  TickState next;
  EXPECT_FALSE(step.RunHandlingMessages(fields, next));
  EXPECT_EQ(fields.Read(Field::SongTitle), "晴天 - Live - 稻香");
}

}  // namespace
}  // namespace tonvia

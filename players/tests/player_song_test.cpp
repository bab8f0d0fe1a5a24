#include "players/player_song.h"

#include <gtest/gtest.h>

#include <string>

#include "players/player_table.h"
#include "text/text.h"

namespace tonvia {
namespace {

const PlayerRow& Player(const char* name) {
  for (const PlayerRow& row : kPlayers) {
    if (std::string(row.player) == name) return row;
  }
  throw std::invalid_argument(name);
}

// The text and every other rotation of it by whole code page 936 characters, as a marquee shows
// it.
TextArray Rotations(const Text& text) {
  TextArray rotations{text};
  for (std::size_t at = text.empty() ? 0 : CharWidthAt(text, 0); at < text.size();
       at += CharWidthAt(text, at)) {
    rotations.push_back(text.substr(at) + text.substr(0, at));
  }
  return rotations;
}

struct Case {
  const char* player;
  const char* title;
  const char* songTitle;  // null: no song
  const char* artist;
};

void ExpectSong(const Case& c, const Text& title) {
  const std::optional<PlayerSong> song = SongFromTitle(Player(c.player), title);
  if (!c.songTitle) {
    EXPECT_FALSE(song) << c.player << " [" << title << "] gave " << song->title;
    return;
  }
  ASSERT_TRUE(song) << c.player << " [" << title << "]";
  EXPECT_EQ(song->title, c.songTitle) << c.player << " [" << title << "]";
  EXPECT_EQ(song->artist, c.artist) << c.player << " [" << title << "]";
}

// Each title as it is and, for a player that scrolls its title, in every marquee position, with or
// without a gap of blanks between its end and its start, even when the song title holds the
// separator or the player's name itself.
TEST(SongFromTitle, CutsEachPlayersShapeInEveryMarqueePosition) {
  const Case cases[] = {
      {"KuGou", "周杰伦 - 晴天 - 酷狗音乐", "晴天", "周杰伦"},
      {"KuGou", "周杰伦 - 晴天 - Live - 酷狗音乐", "晴天 - Live", "周杰伦"},
      {"KuGou", "  周杰伦 - 晴天 - 酷狗音乐  ", "晴天", "周杰伦"},
      {"KuGou", "周杰伦 - 晴天-酷狗音乐", "晴天", "周杰伦"},
      {"KuGou", "酷狗音乐", nullptr, nullptr},
      {"KuGou", "酷狗音乐   ", nullptr, nullptr},
      {"KuGou", "", nullptr, nullptr},
      {"KuGou", "   ", nullptr, nullptr},
      {"KuGou", "周杰伦 - 晴天", nullptr, nullptr},     // no name at the end
      {"KuGou", "晴天 - 酷狗音乐", nullptr, nullptr},   // no artist
      {"KuGou", " - 晴天 - 酷狗音乐", nullptr, nullptr},
      {"KuGou", "周杰伦 - 晴天 - 酷狗音乐     ", "晴天", "周杰伦"},
      {"KuGou", "周杰伦 - 晴天 - Live - 酷狗音乐   ", "晴天 - Live", "周杰伦"},
      {"KuGou", "歌手 - 酷狗音乐 - 酷狗音乐   ", "酷狗音乐", "歌手"},  // the name as the title
      {"KuGou", "歌手 - 酷狗音乐 - 酷狗音乐", "酷狗音乐", "歌手"},
      {"KuGou", "A - B - 酷狗音乐\xA1\xA1", "B", "A"},
      {"KuGou", "歌手 - 甲 - 酷狗音乐 - 乙 - 酷狗音乐   ", "甲 - 酷狗音乐 - 乙", "歌手"},
      {"KuGou", "歌手 - 甲 - 酷狗音乐 - 乙 - 酷狗音乐", "甲 - 酷狗音乐 - 乙", "歌手"},
      {"KuGou", "歌手 - 酷狗音乐之歌 - 酷狗音乐   ", "酷狗音乐之歌", "歌手"},
      {"KuGou", "A - B - 酷狗音乐Y - 酷狗音乐\xA1\xA1", "B - 酷狗音乐Y", "A"},
      {"QQ Music", "晴天 - 周杰伦", "晴天", "周杰伦"},
      {"QQ Music", "晴天 - 周杰伦      ", "晴天", "周杰伦"},
      {"QQ Music", "晴天 - 周杰伦\xA1\xA1\t", "晴天", "周杰伦"},  // ideographic space, tab
      {"QQ Music", "晴天 - Live - 周杰伦   ", "晴天 - Live", "周杰伦"},
      {"QQ Music", "QQ音乐", nullptr, nullptr},
      {"QQ Music", "QQ音乐    ", nullptr, nullptr},
      {"QQ Music", "", nullptr, nullptr},
      {"QQ Music", "晴天", nullptr, nullptr},
      {"QQ Music", "晴天 - ", nullptr, nullptr},
      {"NetEase Cloud Music", "晴天 - 周杰伦", "晴天", "周杰伦"},
      {"NetEase Cloud Music", "Hi-Fi - 乐队", "Hi-Fi", "乐队"},  // a bare hyphen is no cut
      {"NetEase Cloud Music", "A - B - C - 周杰伦", "A - B - C", "周杰伦"},
      {"NetEase Cloud Music", "网易云音乐", nullptr, nullptr},
      {"NetEase Cloud Music", "", nullptr, nullptr},
      {"Kuwo", "晴天-周杰伦-酷我音乐", "晴天", "周杰伦"},
      {"Kuwo", "晴天 - 周杰伦 - 酷我音乐", "晴天", "周杰伦"},
      {"Kuwo", "Hi-Fi-乐队-酷我音乐", "Hi-Fi", "乐队"},
      {"Kuwo", "酷我音乐", nullptr, nullptr},
      {"Kuwo", "", nullptr, nullptr},
      {"Kuwo", "晴天-周杰伦-酷狗音乐", nullptr, nullptr},  // another player's name
      {"Kuwo", "晴天-周杰伦-酷我音乐    ", "晴天", "周杰伦"},
      {"Kuwo", "Hi-Fi-乐队-酷我音乐  ", "Hi-Fi", "乐队"},
  };
  for (const Case& c : cases) {
    const bool scrolls = Player(c.player).scrolls;
    for (const Text& title : scrolls ? Rotations(c.title) : TextArray{c.title})
      ExpectSong(c, title);
  }
}

// Without a gap, "歌手 - 酷狗音乐之歌 - 酷狗音乐" and "之歌 - 酷狗音乐歌手 - 酷狗音乐" scroll alike; either
// reading will do as long as the marquee's every position gives the same one, so that it is
// reported once.
TEST(SongFromTitle, ReadsAnAmbiguousMarqueeAlikeInEveryPosition) {
  const TextArray rotations = Rotations("歌手 - 酷狗音乐之歌 - 酷狗音乐");
  const std::optional<PlayerSong> first = SongFromTitle(Player("KuGou"), rotations[0]);
  ASSERT_TRUE(first);
  for (const Text& rotation : rotations) {
    const std::optional<PlayerSong> song = SongFromTitle(Player("KuGou"), rotation);
    ASSERT_TRUE(song) << rotation;
    EXPECT_TRUE(SameSong(*song, *first)) << rotation << " gave " << song->title;
  }
}

TEST(SongFromTitle, KeepsTheUnrotatedTitleWithoutOuterBlanks) {
  const std::optional<PlayerSong> song =
      SongFromTitle(Player("KuGou"), "晴天 - 酷狗音乐    周杰伦 - ");
  ASSERT_TRUE(song);
  EXPECT_EQ(song->windowTitle, "周杰伦 - 晴天 - 酷狗音乐");
}

TEST(PlayerForClass, FindsTheRowInAnyCase) {
  ASSERT_NE(PlayerForClass("KUGOU_UI"), nullptr);
  EXPECT_STREQ(PlayerForClass("KUGOU_UI")->player, "KuGou");
  EXPECT_STREQ(PlayerForClass("QQMusic_Daemon_Wnd")->player, "QQ Music");
  EXPECT_EQ(PlayerForClass("kugou"), nullptr);
  EXPECT_EQ(PlayerForClass(""), nullptr);
}

}  // namespace
}  // namespace tonvia

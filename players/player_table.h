// The music players whose window titles name the song they play: one row per player, the only
// place that knows their window classes and title shapes. Players change these between versions,
// so a correction is one row here.
//
// While no song plays, or while the player sits minimised in the tray, its title is its own name
// alone or stays as it was.
#pragma once

#include <cstddef>

#include "text/text.h"

namespace tonvia {

// Which part of the title comes first.
enum class TitleOrder { ArtistFirst, TitleFirst };

struct PlayerRow {
  const char* player;       // the player's name in logs and test output
  const char* windowClass;  // class of its top-level window (ASCII)
  const char* ownName;      // its own name as its title shows it (code page 936)
  TitleOrder order;
  const char* separator;    // between artist, title and the own name
  bool nameAtEnd;           // a song's title ends with separator + ownName
  bool scrolls;             // the title rotates like a marquee, one character per step
};

inline constexpr PlayerRow kPlayers[] = {
    // "歌手 - 歌名 - 酷狗音乐", rotating
    {"KuGou", "kugou_ui", "酷狗音乐", TitleOrder::ArtistFirst, " - ", true, true},
    // "歌名 - 歌手" followed by blanks
    {"QQ Music", "QQMusic_Daemon_Wnd", "QQ音乐", TitleOrder::TitleFirst, " - ", false, false},
    // "歌名 - 歌手"
    {"NetEase Cloud Music", "OrpheusBrowserHost", "网易云音乐", TitleOrder::TitleFirst, " - ",
     false, false},
    // "歌名-歌手-酷我音乐", rotating
    {"Kuwo", "kwmusicmaindlg", "酷我音乐", TitleOrder::TitleFirst, "-", true, true},
};

// The row whose window class is className (ASCII letters in any case, as the system compares
// class names), or null.
const PlayerRow* PlayerForClass(const Text& className);

}  // namespace tonvia

#include "players/player_song.h"

#include "players/blank_text.h"
#include "players/marquee.h"

namespace tonvia {

namespace {

// The text without a trailing end (blanks before the end dropped too), or nothing when it does
// not end with it.
std::optional<Text> WithoutEnding(const Text& text, const Text& ending) {
  const std::size_t at = LastIndexOf(text, ending);
  if (ending.empty() || at == Text::npos || at + ending.size() != text.size()) return std::nullopt;
  return TrimBlanks(text.substr(0, at));
}

std::optional<PlayerSong> SongFromReading(const PlayerRow& player, const Text& reading) {
  const Text whole = TrimBlanks(reading);
  if (whole.empty() || whole == player.ownName) return std::nullopt;
  Text body = whole;
  if (player.nameAtEnd) {
    // "歌名-歌手-酷我音乐" and "歌名 - 歌手 - 酷我音乐" end alike: the name, then the separator
    // with or without its blanks.
    const std::optional<Text> withoutName = WithoutEnding(whole, player.ownName);
    const std::optional<Text> withoutSeparator =
        withoutName ? WithoutEnding(*withoutName, TrimBlanks(player.separator)) : std::nullopt;
    if (!withoutSeparator) return std::nullopt;
    body = *withoutSeparator;
  }
  const Text separator = player.separator;
  const std::size_t cut = player.order == TitleOrder::ArtistFirst ? IndexOf(body, separator)
                                                                  : LastIndexOf(body, separator);
  if (cut == Text::npos) return std::nullopt;
  const Text first = TrimBlanks(body.substr(0, cut));
  const Text second = TrimBlanks(body.substr(cut + separator.size()));
  if (first.empty() || second.empty()) return std::nullopt;
  if (player.order == TitleOrder::ArtistFirst) return PlayerSong{second, first, whole};
  return PlayerSong{first, second, whole};
}

}  // namespace

bool SameSong(const PlayerSong& a, const PlayerSong& b) {
  return a.title == b.title && a.artist == b.artist;
}

std::optional<PlayerSong> SongFromTitle(const PlayerRow& player, const Text& title) {
  if (!player.scrolls) return SongFromReading(player, title);
  // A cut after the player's name inside a song title ("甲 - 酷狗音乐 - 乙") gives a reading that
  // starts with the separator's rest; the parts of a title never do.
  const Text separatorMark = TrimBlanks(player.separator);
  for (const Text& reading : MarqueeReadings(title, player.ownName)) {
    if (!separatorMark.empty() && IndexOf(TrimBlanks(reading), separatorMark) == 0) continue;
    if (std::optional<PlayerSong> song = SongFromReading(player, reading)) return song;
  }
  return std::nullopt;
}

}  // namespace tonvia

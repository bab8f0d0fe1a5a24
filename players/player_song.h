// The song a player's window title names: the title cut by the player's title shape.
#pragma once

#include <optional>

#include "players/player_table.h"
#include "text/text.h"

namespace tonvia {

struct PlayerSong {
  Text title;        // the song's title
  Text artist;       // its artist, as the player shows it
  Text windowTitle;  // the whole title as the player meant it: unrotated, without outer blanks
};

// The same song: title and artist alike (the window title may differ in its blanks).
bool SameSong(const PlayerSong& a, const PlayerSong& b);

// The song that title (the window's title in code page 936) names in player's shape, or nothing
// when it names none: an empty title, the player's name alone, or a title out of shape.
//
// Blanks around the title and around each part are dropped. A song title may hold the separator
// itself ("歌名 - Live"); the artist never does, so the cut between them is the separator next to
// the artist: the first one when the artist comes first, the last one when the title does.
// A scrolled title is read from the marquee position that ends with the player's name.
std::optional<PlayerSong> SongFromTitle(const PlayerRow& player, const Text& title);

}  // namespace tonvia

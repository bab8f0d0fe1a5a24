// The main window's tick, built once at start-up: the detection step (a song from a player's
// window title or from the lyric folder), the key steps (the site, through the lookup pass) and
// the output steps run after them (the now-playing file). Another song source, key source or output is one more entry here.
// Win32 only.
#pragma once

#include <functional>

#include "players/title_song_detection.h"
#include "tick/tick.h"
#include "win/settings.h"

namespace tonvia {

// settings and titleSongs outlive the steps. windowOpen tells whether the window is still
// there: a tick whose window closed during one of its waits has no results to pass on.
// titleSongs holds the song the players' window titles named last.
TickSteps MakeTickSteps(const Settings& settings, std::function<bool()> windowOpen,
                        TitleSongInbox& titleSongs);

}  // namespace tonvia

// The main window's tick, built once at start-up: the detection step (a song from the lyric
// folder), the key steps (the site, through the lookup pass) and the output steps run after
// them (the now-playing file). Another song source, key source or output is one more entry here.
// Win32 only.
#pragma once

#include <functional>

#include "app/current_song.h"
#include "tick/tick.h"
#include "win/settings.h"

namespace tonvia {

// settings and song, which the key steps present to and the output steps read, outlive the
// steps. windowOpen tells whether the window is still there: a tick whose window closed during
// one of its waits has no results to pass on.
TickSteps MakeTickSteps(const Settings& settings, CurrentSong& song, std::function<bool()> windowOpen);

}  // namespace tonvia

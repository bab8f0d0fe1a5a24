// The main window's tick, built once at start-up: the detection step (a song from a player's
// window title or from the lyric folder), the key steps (the site, through the lookup pass, with
// the key book's own key and saved answers between extraction and presentation) and the output
// steps run after them (the play history, the now-playing file). Another song source, key
// source or output is one more entry here. Win32 only.
#pragma once

#include <functional>

#include "app/presented_song.h"
#include "app/program_book.h"
#include "players/title_song_detection.h"
#include "tick/tick.h"
#include "win/settings.h"

namespace tonvia {

// settings, book, song (which the key steps present to and the output steps read) and titleSongs
// outlive the steps. windowOpen tells whether the window is still there: a tick whose window
// closed during one of its waits has no results to pass on. titleSongs holds the song the
// players' window titles named last.
TickSteps MakeTickSteps(const Settings& settings, ProgramBook& book, PresentedSong& song,
                        std::function<bool()> windowOpen, TitleSongInbox& titleSongs);

// The current song's results once more from the page already fetched, after something the
// results depend on changed (a key of the singer's own in the book, the shift): the tick's steps
// from the extraction on, without the site's answer kept again or a play added. The song is the
// tick's.
TickSteps MakeRepresentationSteps(const Settings& settings, ProgramBook& book, PresentedSong& song,
                                  std::function<bool()> windowOpen);

}  // namespace tonvia

#include "app/tick_steps.h"

#include <windows.h>

#include <utility>

#include "app/now_playing_file.h"
#include "detect/song_detection.h"
#include "lookup/key_site_steps.h"
#include "tick/song_sources.h"

namespace tonvia {

TickSteps MakeTickSteps(const Settings& settings, std::function<bool()> windowOpen,
                        TitleSongInbox& titleSongs) {
  // A title's song first: a tick its change started is there for it.
  TickSteps sources;
  sources.push_back(std::make_unique<TitleSongDetection>(titleSongs));
  sources.push_back(std::make_unique<LyricFolderDetection>());
  TickSteps steps;
  steps.push_back(
      std::make_unique<SongSources>(std::move(sources), [] { return GetTickCount64(); }));
  AddKeySiteSteps(steps, settings);
  steps.push_back(std::make_unique<NowPlayingFileOutput>(settings, std::move(windowOpen)));
  return steps;
}

}  // namespace tonvia

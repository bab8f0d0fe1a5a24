#include "app/tick_steps.h"

#include <utility>

#include "app/now_playing_file.h"
#include "detect/song_detection.h"
#include "lookup/key_site_steps.h"

namespace tonvia {

TickSteps MakeTickSteps(const Settings& settings, CurrentSong& song, std::function<bool()> windowOpen) {
  TickSteps steps;
  steps.push_back(std::make_unique<LyricFolderDetection>());
  AddKeySiteSteps(steps, settings, song);
  steps.push_back(std::make_unique<NowPlayingFileOutput>(settings, song, std::move(windowOpen)));
  return steps;
}

}  // namespace tonvia

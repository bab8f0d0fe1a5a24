#include "app/tick_steps.h"

#include <windows.h>

#include <utility>

#include "app/book_steps.h"
#include "app/now_playing_file.h"
#include "detect/song_detection.h"
#include "lookup/key_site_steps.h"
#include "tick/song_sources.h"

namespace tonvia {

TickSteps MakeTickSteps(const Settings& settings, ProgramBook& book, PresentedSong& song,
                        std::function<bool()> windowOpen, TitleSongInbox& titleSongs) {
  // A title's song first: a tick its change started is there for it.
  TickSteps sources;
  sources.push_back(std::make_unique<TitleSongDetection>(titleSongs));
  sources.push_back(std::make_unique<LyricFolderDetection>());
  TickSteps steps;
  // The song.
  steps.push_back(
      std::make_unique<SongSources>(std::move(sources), [] { return GetTickCount64(); }));
  // Its key texts: the key book's source adds to or answers from the extracted ones before they
  // are presented, to the presented song.
  steps.push_back(std::make_unique<SitePageFetch>(settings));
  steps.push_back(std::make_unique<KeyTextExtraction>());
  steps.push_back(std::make_unique<BookKeyLookup>(book, settings));
  steps.push_back(std::make_unique<KeyTextPresentation>(song));
  // The outputs.
  steps.push_back(std::make_unique<SiteAnswerKeeping>(book, settings));
  steps.push_back(std::make_unique<PlayHistoryOutput>(book));
  steps.push_back(std::make_unique<NowPlayingFileOutput>(settings, song, std::move(windowOpen)));
  return steps;
}

TickSteps MakeRepresentationSteps(const Settings& settings, ProgramBook& book, PresentedSong& song,
                                  std::function<bool()> windowOpen) {
  TickSteps steps;
  steps.push_back(std::make_unique<KeyTextExtraction>());
  steps.push_back(std::make_unique<BookKeyLookup>(book, settings));
  steps.push_back(std::make_unique<KeyTextPresentation>(song));
  steps.push_back(std::make_unique<NowPlayingFileOutput>(settings, song, std::move(windowOpen)));
  return steps;
}

}  // namespace tonvia

#include "app/tick_steps.h"

#include <utility>

#include "app/book_steps.h"
#include "app/now_playing_file.h"
#include "detect/song_detection.h"
#include "lookup/key_site_steps.h"

namespace tonvia {
namespace {

TickSteps BookKeySources(const Settings& settings, ProgramBook& book) {
  TickSteps sources;
  sources.push_back(std::make_unique<BookKeyLookup>(book, settings));
  return sources;
}

}  // namespace

TickSteps MakeTickSteps(const Settings& settings, ProgramBook& book, PresentedSong& song,
                        std::function<bool()> windowOpen) {
  TickSteps steps;
  steps.push_back(std::make_unique<LyricFolderDetection>());
  AddKeySiteSteps(steps, settings, song, BookKeySources(settings, book));
  steps.push_back(std::make_unique<SiteAnswerKeeping>(book, settings));
  steps.push_back(std::make_unique<PlayHistoryOutput>(book));
  steps.push_back(std::make_unique<NowPlayingFileOutput>(settings, song, std::move(windowOpen)));
  return steps;
}

TickSteps MakeRepresentationSteps(const Settings& settings, ProgramBook& book, PresentedSong& song,
                                  std::function<bool()> windowOpen) {
  TickSteps steps;
  steps.push_back(std::make_unique<KeyTextExtraction>());
  for (auto& source : BookKeySources(settings, book)) steps.push_back(std::move(source));
  steps.push_back(std::make_unique<KeyTextPresentation>(song));
  steps.push_back(std::make_unique<NowPlayingFileOutput>(settings, song, std::move(windowOpen)));
  return steps;
}

}  // namespace tonvia

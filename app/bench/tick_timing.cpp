// Time of whole detection ticks on Windows, outside the timer: an idle tick (empty lyric folder)
// averaged over many ticks, and a tick that finds a new lyric file, empties the folder and looks
// the song up on the key-database site, as the median and worst of several songs. The site's
// address comes from TONVIA_TEST_SITE (default: the tests' local site). The ticks keep a key book
// in a temporary folder, as the program does; the book's steps of a song tick (my key and saved
// answer looked up, the site's answer kept, the play added) are also timed on their own.
// Usage: tick_timing [songs] [idle ticks]
#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/book_steps.h"
#include "app/tick_steps.h"
#include "lookup/key_text.h"
#include "tests/support/settings_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_site.h"
#include "tick/memory_field_store.h"

namespace tonvia {
namespace {

using Clock = std::chrono::steady_clock;

// Songs the local site knows.
const char* const kTitles[] = {"青石巷",   "半城烟火", "山海来信", "旧时月光",
                               "星河渡口", "橘子汽水", "海盐与风", "雨落长亭"};

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The fields as the main window holds them while detection runs: drive letter and folder path.
MemoryFieldStore FieldsFor(const TempFolder& folder) {
  MemoryFieldStore fields;
  fields.Write(Field::DriveLetter, folder.DriveLetter());
  fields.Write(Field::LyricFolderSuffix, folder.PathAfterDriveLetter());
  return fields;
}

int Run(int songs, int idleTicks) {
  test_support::SettingsFile settings(test_support::TestSite().c_str());
  TempFolder folder, bookFolder;
  const Settings tickSettings({settings.path(), Text(), bookFolder.Path() + "tonvia.db"});
  ProgramBook book(tickSettings);
  ShiftMemory shifts(&book);
  PresentedSong song(shifts, &book);
  TitleSongInbox noTitles;
  const TickSteps steps = MakeTickSteps(tickSettings, book, song, [] { return true; }, noTitles);
  MemoryFieldStore fields = FieldsFor(folder);

  const Clock::time_point idleStart = Clock::now();
  for (int i = 0; i < idleTicks; ++i) RunTickHandlingMessages(steps, fields);
  const double idleMs = Milliseconds(Clock::now() - idleStart) / idleTicks;

  std::vector<double> songMs;
  for (int i = 0; i < songs; ++i) {
    const Text title = kTitles[i % (sizeof kTitles / sizeof *kTitles)];
    folder.MakeFile("测速歌手 - " + title + "(Live).krc");
    const Clock::time_point start = Clock::now();
    RunTickHandlingMessages(steps, fields);
    songMs.push_back(Milliseconds(Clock::now() - start));
    if (fields.Read(Field::Results) == kNotFoundMessage || !folder.List().empty()) {
      std::fprintf(stderr, "tick_timing: song %d was not found on %s, or the folder kept it\n",
                   i + 1, test_support::TestSite().c_str());
      return 1;
    }
  }
  // The book's steps as a song tick runs them, with the last song's results.
  TickSteps bookSteps;
  bookSteps.push_back(std::make_unique<BookKeyLookup>(book, tickSettings));
  bookSteps.push_back(std::make_unique<SiteAnswerKeeping>(book, tickSettings));
  bookSteps.push_back(std::make_unique<PlayHistoryOutput>(book));
  std::vector<double> bookMs;
  for (int i = 0; i < 10 * songs; ++i) {
    TickState tick;
    tick.song = kTitles[i % (sizeof kTitles / sizeof *kTitles)];
    tick.siteAnswer = fields.Read(Field::Results);
    const Clock::time_point start = Clock::now();
    RunStepsHandlingMessages(bookSteps, fields, tick);
    bookMs.push_back(Milliseconds(Clock::now() - start));
  }
  std::sort(bookMs.begin(), bookMs.end());
  std::sort(songMs.begin(), songMs.end());
  std::printf("idle tick (empty folder), mean of %d: %.3f ms\n", idleTicks, idleMs);
  std::printf("song tick (find, empty the folder, fetch, extract, the book), %d songs: median %.1f ms, "
              "worst %.1f ms\n",
              songs, songMs[songMs.size() / 2], songMs.back());
  std::printf("the book's steps of a song tick, %zu runs: median %.3f ms, p99 %.3f ms, worst %.3f ms\n",
              bookMs.size(), bookMs[bookMs.size() / 2], bookMs[bookMs.size() * 99 / 100], bookMs.back());
  return 0;
}

}  // namespace
}  // namespace tonvia

int main(int argc, char** argv) {
  // The folder is emptied through COM, initialised as the program does at start-up.
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  const int songs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const int idleTicks = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
  const int result = tonvia::Run(songs, idleTicks);
  CoUninitialize();
  return result;
}

// The now-playing file: an optional text file, named by key "文件" of section "输出" in the
// settings file, that holds the current song for a stream overlay to show, in a fixed shape or
// from the template of key "格式". After every lookup and every change of the shift it is
// replaced as a whole (written beside the old one and renamed over it), so that a reader never
// sees half a file. Off when the key is missing or empty. Win32 only.
#pragma once

#include <functional>
#include <string>

#include "app/presented_song.h"
#include "key/now_playing_template.h"
#include "text/text.h"
#include "tick/tick.h"
#include "win/settings.h"

namespace tonvia {

// The fixed shape, in UTF-8: the song title on the first line, then every line of the results
// box that is not blank, each without its trailing blanks; lines end with "\r\n". title and
// results are code page 936 texts.
std::string NowPlayingText(const Text& title, const Text& results);

// What the file holds, in UTF-8: the template expanded with the song's values, or the fixed
// shape of the title and the results box as shown when the template is empty.
std::string NowPlayingFileText(const Text& pattern, const NowPlayingValues& song, const Text& shown);

// Writes bytes to path + ".tmp" and renames that over path. False when any step fails; path is
// then unchanged and the temporary file removed.
bool ReplaceFileContents(const Text& path, const std::string& bytes);

// Replaces the now-playing file with the current song when the setting names one (the settings
// read afresh). Failures are silent.
void WriteNowPlayingFile(const Settings& settings, const PresentedSong& song);

// The output step: after the key steps, writes the current song into the now-playing file, while
// the window is open (windowOpen).
class NowPlayingFileOutput : public TickStep {
 public:
  NowPlayingFileOutput(const Settings& settings, const PresentedSong& song,
                       std::function<bool()> windowOpen)
      : settings_(settings), song_(song), windowOpen_(std::move(windowOpen)) {}
  bool RunHandlingMessages(FieldStore& fields, TickState& tick) const override;

 private:
  const Settings& settings_;
  const PresentedSong& song_;
  std::function<bool()> windowOpen_;
};

}  // namespace tonvia

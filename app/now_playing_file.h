// The now-playing file: an optional text file, named by key "文件" of section "输出" in the
// settings file, that holds the current song for a stream overlay to show. After every lookup it
// is replaced as a whole (written beside the old one and renamed over it), so that a reader never
// sees half a file. Off when the key is missing or empty. Win32 only.
#pragma once

#include <functional>
#include <string>

#include "text/text.h"
#include "tick/tick.h"
#include "win/settings.h"

namespace tonvia {

// What the file holds, in UTF-8: the song title on the first line, then every line of the
// results box that is not blank, each without its trailing blanks; lines end with "\r\n".
// title and results are code page 936 texts.
std::string NowPlayingText(const Text& title, const Text& results);

// Writes bytes to path + ".tmp" and renames that over path. False when any step fails; path is
// then unchanged and the temporary file removed.
bool ReplaceFileContents(const Text& path, const std::string& bytes);

// After a lookup: replaces the now-playing file when the setting names one (read afresh). Failures are silent.
void WriteNowPlayingFile(const Settings& settings, const Text& title, const Text& results);

// The output step: after the key steps, writes the tick's song and the results box into the
// now-playing file, while the window is open (windowOpen).
class NowPlayingFileOutput : public TickStep {
 public:
  NowPlayingFileOutput(const Settings& settings, std::function<bool()> windowOpen)
      : settings_(settings), windowOpen_(std::move(windowOpen)) {}
  bool RunHandlingMessages(FieldStore& fields, TickState& tick) const override;

 private:
  const Settings& settings_;
  std::function<bool()> windowOpen_;
};

}  // namespace tonvia

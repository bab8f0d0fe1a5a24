#include "app/now_playing_file.h"

#include <windows.h>

#include "win/kernel_handle.h"
#include "win/code_page.h"
#include "win/settings.h"

namespace tonvia {
namespace {

constexpr char kTempSuffix[] = ".tmp";
constexpr char kLineEnd[] = "\r\n";

// A line without its trailing blanks; empty for a blank line. In code page 936 a byte below 0x40
// never belongs to a two-byte character, so blanks and line breaks are found bytewise.
Text TrimmedLine(const Text& text, size_t begin, size_t end) {
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(begin, end - begin);
}

bool WriteWhole(const Text& path, const std::string& bytes) {
  KernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  DWORD written = 0;
  const bool complete = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                                  nullptr) &&
                        written == bytes.size();
  return file.Close() && complete;
}

}  // namespace

std::string NowPlayingText(const Text& title, const Text& results) {
  Text text = title + kLineEnd;
  size_t begin = 0;
  while (begin <= results.size()) {
    size_t end = results.find_first_of("\r\n", begin);
    if (end == Text::npos) end = results.size();
    const Text line = TrimmedLine(results, begin, end);
    if (!line.empty()) text += line + kLineEnd;
    begin = end + 1;
  }
  return AnsiToUtf8(text);
}

std::string NowPlayingFileText(const Text& pattern, const NowPlayingValues& song, const Text& shown) {
  if (pattern.empty()) return NowPlayingText(song.title, shown);
  return AnsiToUtf8(ExpandNowPlayingTemplate(pattern, song));
}

bool ReplaceFileContents(const Text& path, const std::string& bytes) {
  const Text temp = path + kTempSuffix;
  if (!WriteWhole(temp, bytes) ||
      !MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(temp.c_str());
    return false;
  }
  return true;
}

void WriteNowPlayingFile(const Settings& settings, const PresentedSong& song) {
  const Text path = settings.NowPlayingFile();
  if (path.empty() || !song.Any()) return;
  ReplaceFileContents(path, NowPlayingFileText(settings.NowPlayingTemplate(), song.NowPlaying(),
                                               song.Shown()));
}

bool NowPlayingFileOutput::RunHandlingMessages(FieldStore&, TickState&) const {
  // A lookup cut short by the window closing meanwhile has no results to tell.
  if (windowOpen_()) WriteNowPlayingFile(settings_, song_);
  return true;
}

}  // namespace tonvia

// The program's key book (book/key_book.h) on the Windows side: one for the run, opened when
// first needed at the path the settings give (win/settings.h: [曲库] 文件, else
// %APPDATA%\Tonvia\tonvia.db), with every text converted between code page 936 and the book's
// UTF-8 here, at the edge. Windows and steps reach it through one reference.
//
// A book that cannot be used leaves the program running as without one: reads give nothing and
// writes say so. One held by another program while it opened is tried again a few seconds
// later. Win32 only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "book/key_book.h"
#include "text/text.h"
#include "win/settings.h"

namespace tonvia {

// A saved answer as the window shows it.
struct SavedAnswerText {
  Text answer;
  Text savedOn;  // the local date it was saved, YYYY-MM-DD
};

// A row of the play history as the window shows it.
struct PlayRecordText {
  std::int64_t playedAt = 0;
  Text title;
  Text lyricFile;
  Text keyShown;
  KeySource source = KeySource::None;
};

class ProgramBook {
 public:
  // settings outlives the book.
  explicit ProgramBook(const Settings& settings) : settings_(settings) {}

  // Opens the book when it is not open yet; true when it can be used.
  bool Ready();
  // Why the book cannot be used (book/key_book.h), None when it can or was never tried.
  BookProblem Problem() const { return book_ ? book_->Problem() : BookProblem::None; }
  // The path of the book, as the settings give it, made absolute.
  Text Path() const;
  // The line that tells the user where a damaged book was set aside, once after it happened.
  std::optional<Text> TakeSetAsideNotice();

  std::optional<Text> MyKeyFor(const Text& title);
  WriteResult SetMyKey(const Text& title, const Text& key);
  std::vector<MyKeyEntry> ListMyKeys(const Text& filter, std::size_t limit);  // texts in code page 936

  int PitchShiftFor(const Text& title);
  WriteResult SetPitchShift(const Text& title, int semitones);

  std::optional<SavedAnswerText> SavedAnswerFor(const Text& site, const Text& title);
  WriteResult SaveAnswer(const Text& site, const Text& title, const Text& answer);

  WriteResult AddPlay(const Text& title, const Text& lyricFile, const Text& keyShown, KeySource source);
  std::vector<PlayRecordText> RecentPlays(std::size_t limit);

  // Table files by their paths (code page 936); GBK files are decoded as code page 936.
  ImportReport ImportKeys(const Text& path);
  bool ExportMyKeys(const Text& path);
  bool ExportHistory(const Text& path);

 private:
  // The book, opened when needed; null while it cannot be used.
  KeyBook* Use();

  const Settings& settings_;
  std::unique_ptr<KeyBook> book_;
  std::optional<ULONGLONG> lastOpening_;  // GetTickCount64 at the last opening, if any
};

}  // namespace tonvia

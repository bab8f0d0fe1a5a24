#include "app/program_book.h"

#include <string>

#include "book/book_files.h"
#include "win/code_page.h"

namespace tonvia {
namespace {

// Another program that held the book at the last opening may have let go by then.
constexpr ULONGLONG kReopenAfterMs = 5000;

bool IsAbsolute(const Text& path) {
  return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

// The folder of the running program, with its last backslash.
Text ProgramFolder() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return Text();
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.assign(path.size() * 2, '\0');
  }
  return path.substr(0, path.find_last_of('\\') + 1);
}

std::optional<Text> ToAnsi(const std::optional<std::string>& utf8) {
  if (!utf8) return std::nullopt;
  return Utf8ToAnsi(*utf8);
}

}  // namespace

Text ProgramBook::Path() const {
  const Text path = settings_.BookFile();
  return path.empty() || IsAbsolute(path) ? path : ProgramFolder() + path;
}

KeyBook* ProgramBook::Use() {
  if (book_ && book_->Ready()) return book_.get();
  const bool heldElsewhere = book_ && book_->Problem() == BookProblem::Locked;
  if (lastOpening_ && !(heldElsewhere && GetTickCount64() - *lastOpening_ >= kReopenAfterMs)) {
    return nullptr;
  }
  lastOpening_ = GetTickCount64();
  const Text path = Path();
  if (path.empty()) return nullptr;
  book_.reset();  // the earlier attempt's handles go before the new one opens
  book_ = std::make_unique<KeyBook>(AnsiToUtf8(path));
  return book_->Ready() ? book_.get() : nullptr;
}

bool ProgramBook::Ready() { return Use() != nullptr; }

std::optional<Text> ProgramBook::TakeSetAsideNotice() {
  const std::optional<Text> path = book_ ? ToAnsi(book_->TakeSetAsideNotice()) : std::nullopt;
  if (!path) return std::nullopt;
  return "（曲库文件已损坏，已改名为 " + *path + " 留存，另起了新的曲库）";
}

std::optional<Text> ProgramBook::MyKeyFor(const Text& title) {
  KeyBook* book = Use();
  return book ? ToAnsi(book->MyKeyFor(AnsiToUtf8(title))) : std::nullopt;
}

WriteResult ProgramBook::SetMyKey(const Text& title, const Text& key) {
  KeyBook* book = Use();
  return book ? book->SetMyKey(AnsiToUtf8(title), AnsiToUtf8(key)) : WriteResult::Unavailable;
}

std::vector<MyKeyEntry> ProgramBook::ListMyKeys(const Text& filter, std::size_t limit) {
  KeyBook* book = Use();
  if (!book) return {};
  std::vector<MyKeyEntry> entries = book->ListMyKeys(AnsiToUtf8(filter), limit);
  for (MyKeyEntry& entry : entries) {
    entry.title = Utf8ToAnsi(entry.title);
    entry.key = Utf8ToAnsi(entry.key);
  }
  return entries;
}

int ProgramBook::PitchShiftFor(const Text& title) {
  KeyBook* book = Use();
  return book ? book->PitchShiftFor(AnsiToUtf8(title)) : 0;
}

WriteResult ProgramBook::SetPitchShift(const Text& title, int semitones) {
  KeyBook* book = Use();
  return book ? book->SetPitchShift(AnsiToUtf8(title), semitones) : WriteResult::Unavailable;
}

std::optional<SavedAnswerText> ProgramBook::SavedAnswerFor(const Text& site, const Text& title) {
  KeyBook* book = Use();
  if (!book) return std::nullopt;
  const std::optional<SavedAnswer> saved = book->SavedAnswerFor(AnsiToUtf8(site), AnsiToUtf8(title));
  if (!saved) return std::nullopt;
  return SavedAnswerText{Utf8ToAnsi(saved->answer), LocalTimeText(saved->savedAt, "%Y-%m-%d")};
}

WriteResult ProgramBook::SaveAnswer(const Text& site, const Text& title, const Text& answer) {
  KeyBook* book = Use();
  return book ? book->SaveAnswer(AnsiToUtf8(site), AnsiToUtf8(title), AnsiToUtf8(answer))
              : WriteResult::Unavailable;
}

WriteResult ProgramBook::AddPlay(const Text& title, const Text& lyricFile, const Text& keyShown,
                                 KeySource source) {
  KeyBook* book = Use();
  return book ? book->AddPlay(AnsiToUtf8(title), AnsiToUtf8(lyricFile), AnsiToUtf8(keyShown), source)
              : WriteResult::Unavailable;
}

std::vector<PlayRecordText> ProgramBook::RecentPlays(std::size_t limit) {
  KeyBook* book = Use();
  if (!book) return {};
  std::vector<PlayRecordText> records;
  for (const PlayRecord& play : book->RecentPlays(limit)) {
    records.push_back({play.playedAt, Utf8ToAnsi(play.title), Utf8ToAnsi(play.lyricFile),
                       Utf8ToAnsi(play.keyShown), play.source});
  }
  return records;
}

ImportReport ProgramBook::ImportKeys(const Text& path) {
  KeyBook* book = Use();
  if (!book) {
    ImportReport report;
    report.outcome = ImportOutcome::Unavailable;
    return report;
  }
  return book->ImportKeys(AnsiToUtf8(path), GbkToUtf8);
}

bool ProgramBook::ExportMyKeys(const Text& path) {
  KeyBook* book = Use();
  return book && book->ExportMyKeys(AnsiToUtf8(path));
}

bool ProgramBook::ExportHistory(const Text& path) {
  KeyBook* book = Use();
  return book && book->ExportHistory(AnsiToUtf8(path));
}

}  // namespace tonvia

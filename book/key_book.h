// The singer's key book: a store of its own for the singer's keys and pitch shifts per title,
// the last answer with a key each site gave per title, and the history of what was played.
//
// The window owns one KeyBook, opened from a path (UTF-8; the Win32 side converts at the
// boundary and picks the default path). All texts in and out are UTF-8; times are Unix
// seconds. Titles match after TitleKey (book/title_key.h). One thread at a time uses a
// KeyBook; another thread that needs the book opens its own on the same path.
//
// The book never stops the program: when it cannot be used, Ready() is false, reads give
// nothing, writes say Unavailable, and Reason() tells why. A file that is no book or is damaged
// is set aside beside itself (never deleted) and a new book started; TakeSetAsideNotice() tells
// that once. A write that another program's write is holding up waits a few milliseconds, then
// says Busy: retry it later or drop it.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "book/key_table.h"
#include "book/sqlite_statement.h"
#include "book/wal_checkpointer.h"

namespace tonvia {

class CsvWriter;

enum class BookProblem {
  None,
  CannotWrite,   // the folder cannot be made or written, or the file is read-only
  DiskFull,
  Locked,        // another program held the book while it was opened
  ForeignFile,   // a database of another program: left as it is
  CannotSetAside,  // damaged, and it (or its journal) could not be moved aside
  Failed,        // any other failure of the file or the system
};

enum class WriteResult {
  Done,
  Busy,         // another program is writing: nothing changed, retry later or drop
  Rejected,     // an empty title, a text over the limits (book/book_limits.h) or a bad value
  Unavailable,  // the book cannot be used (Reason())
};

// Where the key text shown for a played song came from.
enum class KeySource { None, MyKey, Site, SavedAnswer };

// How exports and the book window name a source ("我的调", "网站", ...), in UTF-8.
const char* KeySourceName(KeySource source);

struct MyKeyEntry {
  std::string title;
  std::string key;
  std::int64_t savedAt = 0;
};

struct SavedAnswer {
  std::string answer;
  std::int64_t savedAt = 0;
};

struct PlayRecord {
  std::int64_t playedAt = 0;
  std::string title;
  std::string lyricFile;
  std::string keyShown;
  KeySource source = KeySource::None;
};

class KeyBook {
 public:
  using Clock = std::function<std::int64_t()>;
  static std::int64_t SystemNow();

  // Opens the book at path, making it and its folders when missing.
  explicit KeyBook(std::string path, Clock clock = SystemNow);
  ~KeyBook();
  KeyBook(const KeyBook&) = delete;
  KeyBook& operator=(const KeyBook&) = delete;

  bool Ready() const { return db_ != nullptr; }
  BookProblem Problem() const { return problem_; }
  // SQLite's or the system's words for the problem, for a log or a details line.
  const std::string& ProblemDetail() const { return problemDetail_; }
  // Where a damaged book was set aside, once after it happened.
  std::optional<std::string> TakeSetAsideNotice();

  // My keys. An empty key removes the title's entry.
  std::optional<std::string> MyKeyFor(std::string_view title);
  WriteResult SetMyKey(std::string_view title, std::string_view key);
  // Entries whose title holds filter (after TitleKey), by title, at most limit of them.
  std::vector<MyKeyEntry> ListMyKeys(std::string_view filter, std::size_t limit);

  // Pitch shift in semitones, -12..12; 0 (the default) removes the title's entry.
  int PitchShiftFor(std::string_view title);
  WriteResult SetPitchShift(std::string_view title, int semitones);

  // The last answer with a key that site gave for title.
  std::optional<SavedAnswer> SavedAnswerFor(std::string_view site, std::string_view title);
  WriteResult SaveAnswer(std::string_view site, std::string_view title, std::string_view answer);

  // Adds a played song at the clock's time (texts cut to kMaxHistoryTextBytes).
  WriteResult AddPlay(std::string_view title, std::string_view lyricFile,
                      std::string_view keyShown, KeySource source);
  // Newest first.
  std::vector<PlayRecord> RecentPlays(std::size_t limit);

  // Imports titles and keys from a table file (book/key_table.h) in one transaction: every row
  // fit to import or none. Imported keys replace saved ones of the same title.
  ImportReport ImportKeys(const std::string& path, const GbkDecoder& decodeGbk);
  ImportReport ImportKeyTable(std::string_view bytes, const GbkDecoder& decodeGbk);

  // CSV files for spreadsheets (book/csv_writer.h): my keys by title, the history oldest first.
  // False when the book is unavailable or the file could not be written.
  bool ExportMyKeys(const std::string& path);
  bool ExportHistory(const std::string& path);

 private:
  struct Statements;

  void Open();
  int Connect();
  bool StartOver();
  void Close();
  void MarkUnavailable(int rc);
  template <typename Operation>
  int Run(Operation operation, bool again = true);
  template <typename Operation>
  WriteResult Write(Operation operation);
  WriteResult DurableWrite(const std::function<int()>& operation);
  bool Export(const char* sql, const std::function<void(StatementUse&, CsvWriter&)>& row,
              std::initializer_list<std::string_view> header, const std::string& path);

  const std::string path_;
  const Clock clock_;
  BookProblem problem_ = BookProblem::None;
  std::string problemDetail_;
  std::optional<std::string> setAsideNotice_;
  Connection db_;
  std::unique_ptr<Statements> statements_;
  std::unique_ptr<WalCheckpointer> checkpointer_;
};

}  // namespace tonvia

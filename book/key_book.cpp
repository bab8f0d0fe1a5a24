#include "book/key_book.h"

#include <chrono>
#include <memory>
#include <utility>

#include "book/book_files.h"
#include "book/book_limits.h"
#include "book/book_schema.h"
#include "book/csv_writer.h"
#include "book/title_key.h"
#include "book/utf8.h"

namespace tonvia {
namespace {

// How each source is stored, and how an export names it.
struct SourceName {
  KeySource source;
  const char* stored;
  const char* shown;
};
const SourceName kSourceNames[] = {
    {KeySource::None, "none", u8"无"},
    {KeySource::MyKey, "my_key", u8"我的调"},
    {KeySource::Site, "site", u8"网站"},
    {KeySource::SavedAnswer, "saved_answer", u8"保存的结果"},
};

const SourceName& NameOf(KeySource source) {
  for (const SourceName& name : kSourceNames) {
    if (name.source == source) return name;
  }
  return kSourceNames[0];
}

KeySource SourceStoredAs(const std::string& stored) {
  for (const SourceName& name : kSourceNames) {
    if (stored == name.stored) return name.source;
  }
  return KeySource::None;
}

bool IsDamage(int rc) {
  const int primary = rc & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int rc) {
  const int primary = rc & 0xFF;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool IsSuccess(int rc) { return rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW; }

BookProblem ProblemOf(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return BookProblem::CannotWrite;
    case SQLITE_FULL:
      return BookProblem::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return BookProblem::Locked;
    default:
      return BookProblem::Failed;
  }
}

bool TitleFits(std::string_view title) {
  return !title.empty() && IsValidUtf8(title) && Utf8CharCount(title) <= kMaxTitleChars;
}

}  // namespace

const char* KeySourceName(KeySource source) { return NameOf(source).shown; }

struct KeyBook::Statements {
  Statement getKey, setKey, removeKey, listKeys;
  Statement getPitch, setPitch, removePitch;
  Statement getAnswer, saveAnswer;
  Statement addPlay, recentPlays;

  int Prepare(sqlite3* db) {
    const std::pair<Statement*, const char*> all[] = {
        {&getKey, "SELECT key_text FROM my_keys WHERE title_key = ?"},
        {&setKey,
         "INSERT INTO my_keys(title_key, title, key_text, saved_at) VALUES(?, ?, ?, ?) "
         "ON CONFLICT(title_key) DO UPDATE SET title = excluded.title, "
         "key_text = excluded.key_text, saved_at = excluded.saved_at"},
        {&removeKey, "DELETE FROM my_keys WHERE title_key = ?"},
        {&listKeys,
         "SELECT title, key_text, saved_at FROM my_keys WHERE instr(title_key, ?) > 0 "
         "ORDER BY title_key LIMIT ?"},
        {&getPitch, "SELECT semitones FROM pitch_shifts WHERE title_key = ?"},
        {&setPitch,
         "INSERT INTO pitch_shifts(title_key, title, semitones, saved_at) VALUES(?, ?, ?, ?) "
         "ON CONFLICT(title_key) DO UPDATE SET title = excluded.title, "
         "semitones = excluded.semitones, saved_at = excluded.saved_at"},
        {&removePitch, "DELETE FROM pitch_shifts WHERE title_key = ?"},
        {&getAnswer, "SELECT answer, saved_at FROM saved_answers WHERE site = ? AND title_key = ?"},
        {&saveAnswer,
         "INSERT INTO saved_answers(site, title_key, title, answer, saved_at) "
         "VALUES(?, ?, ?, ?, ?) ON CONFLICT(site, title_key) DO UPDATE SET "
         "title = excluded.title, answer = excluded.answer, saved_at = excluded.saved_at"},
        {&addPlay,
         "INSERT INTO play_history(played_at, title, lyric_file, key_shown, source) "
         "VALUES(?, ?, ?, ?, ?)"},
        {&recentPlays,
         "SELECT played_at, title, lyric_file, key_shown, source FROM play_history "
         "ORDER BY id DESC LIMIT ?"},
    };
    int rc = SQLITE_OK;
    for (const auto& [statement, sql] : all) {
      *statement = tonvia::Prepare(db, sql, &rc);
      if (rc != SQLITE_OK) break;
    }
    return rc;
  }
};

std::int64_t KeyBook::SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

KeyBook::KeyBook(std::string path, Clock clock) : path_(std::move(path)), clock_(std::move(clock)) {
  Open();
}

KeyBook::~KeyBook() { Close(); }

std::optional<std::string> KeyBook::TakeSetAsideNotice() {
  std::optional<std::string> notice;
  notice.swap(setAsideNotice_);
  return notice;
}

void KeyBook::Open() {
  if (!MakeParentFolders(path_)) {
    problem_ = BookProblem::CannotWrite;
    problemDetail_ = "cannot make the book's folder";
    return;
  }
  const int rc = Connect();
  if (IsDamage(rc)) {
    StartOver();
  } else if (rc != SQLITE_OK) {
    MarkUnavailable(rc);
  }
}

// Opens the file, brings it up to date and prepares the statements; db_ is set only when all
// of that worked.
int KeyBook::Connect() {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) {
    problemDetail_ = raw ? sqlite3_errmsg(raw) : "out of memory";
    return rc;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  BookFileKind kind = BookFileKind::Empty;
  rc = InspectBookFile(raw, &kind);
  if (rc == SQLITE_OK && kind == BookFileKind::Foreign) {
    problem_ = BookProblem::ForeignFile;
    problemDetail_ = "the file is a database of another program";
    return SQLITE_OK;
  }
  // Write-ahead log: readers and the writer of a second program do not block each other, and
  // a commit that returned is kept when the process is killed (synchronous NORMAL).
  if (rc == SQLITE_OK) rc = Execute(raw, "PRAGMA journal_mode = WAL");
  if (rc == SQLITE_OK) rc = MigrateBook(raw);
  auto statements = std::make_unique<Statements>();
  if (rc == SQLITE_OK) rc = statements->Prepare(raw);
  if (rc != SQLITE_OK) {
    problemDetail_ = sqlite3_errmsg(raw);
    statements.reset();
    return rc;
  }
  problem_ = BookProblem::None;
  problemDetail_.clear();
  statements_ = std::move(statements);
  db_ = std::move(db);
  checkpointer_ = std::make_unique<WalCheckpointer>(db_.get(), path_);
  return SQLITE_OK;
}

// The book is damaged: closes it, sets it aside and starts a new one; false when that failed.
bool KeyBook::StartOver() {
  Close();
  const std::optional<std::string> aside = SetAside(path_, clock_());
  if (!aside) {
    problem_ = BookProblem::CannotSetAside;
    problemDetail_ = "the damaged book could not be moved aside";
    return false;
  }
  setAsideNotice_ = aside;
  const int rc = Connect();
  if (rc != SQLITE_OK) MarkUnavailable(rc);
  return Ready();
}

void KeyBook::Close() {
  checkpointer_.reset();
  statements_.reset();
  db_.reset();
}

void KeyBook::MarkUnavailable(int rc) {
  // SQLite's words for the code: the connection's own message may be gone by now.
  if (db_) problemDetail_ = sqlite3_errstr(rc);
  problem_ = ProblemOf(rc);
  Close();
}

// Runs an operation (SQLite's result code); when it found the book damaged, starts a new one
// and runs it there once more if `again`. Failures other than another program's lock or a
// rejected value make the book unavailable.
template <typename Operation>
int KeyBook::Run(Operation operation, bool again) {
  if (!db_) return SQLITE_MISUSE;
  int rc = operation();
  if (IsDamage(rc) && StartOver() && again) rc = operation();
  if (!IsSuccess(rc) && !IsBusy(rc) && (rc & 0xFF) != SQLITE_CONSTRAINT && db_) {
    MarkUnavailable(rc);
  }
  return rc;
}

template <typename Operation>
WriteResult KeyBook::Write(Operation operation) {
  if (!db_) return WriteResult::Unavailable;
  const int rc = Run(operation);
  if (IsSuccess(rc)) return WriteResult::Done;
  if (IsBusy(rc)) return WriteResult::Busy;
  if ((rc & 0xFF) == SQLITE_CONSTRAINT) return WriteResult::Rejected;
  return WriteResult::Unavailable;
}

// What the singer confirms is synced to the disk before the write returns, so that not even a
// power cut loses it; the rest keeps WAL's NORMAL setting.
WriteResult KeyBook::DurableWrite(const std::function<int()>& operation) {
  return Write([&] {
    int rc = Execute(db_.get(), "PRAGMA synchronous = FULL");
    if (rc == SQLITE_OK) rc = operation();
    Execute(db_.get(), "PRAGMA synchronous = NORMAL");
    return rc;
  });
}

std::optional<std::string> KeyBook::MyKeyFor(std::string_view title) {
  std::optional<std::string> key;
  Run([&] {
    StatementUse use(statements_->getKey.get());
    const int rc = use.Bind(TitleKey(title)).Step();
    if (rc == SQLITE_ROW) key = use.TextAt(0);
    return rc;
  });
  return key;
}

WriteResult KeyBook::SetMyKey(std::string_view title, std::string_view key) {
  title = TrimBlanks(title);
  key = TrimBlanks(key);
  if (!TitleFits(title) || !IsValidUtf8(key) || Utf8CharCount(key) > kMaxKeyChars) {
    return WriteResult::Rejected;
  }
  if (!db_) return WriteResult::Unavailable;
  return DurableWrite([&] {
    if (key.empty()) return StatementUse(statements_->removeKey.get()).Bind(TitleKey(title)).Step();
    return StatementUse(statements_->setKey.get())
        .Bind(TitleKey(title)).Bind(title).Bind(key).Bind(clock_())
        .Step();
  });
}

std::vector<MyKeyEntry> KeyBook::ListMyKeys(std::string_view filter, std::size_t limit) {
  std::vector<MyKeyEntry> entries;
  Run([&] {
    entries.clear();
    StatementUse use(statements_->listKeys.get());
    use.Bind(TitleKey(filter)).Bind(static_cast<std::int64_t>(limit));
    int rc;
    while ((rc = use.Step()) == SQLITE_ROW) {
      entries.push_back({use.TextAt(0), use.TextAt(1), use.NumberAt(2)});
    }
    return rc;
  });
  return entries;
}

int KeyBook::PitchShiftFor(std::string_view title) {
  int semitones = 0;
  Run([&] {
    StatementUse use(statements_->getPitch.get());
    const int rc = use.Bind(TitleKey(title)).Step();
    if (rc == SQLITE_ROW) semitones = static_cast<int>(use.NumberAt(0));
    return rc;
  });
  return semitones;
}

WriteResult KeyBook::SetPitchShift(std::string_view title, int semitones) {
  title = TrimBlanks(title);
  if (!TitleFits(title) || semitones < -12 || semitones > 12) return WriteResult::Rejected;
  if (!db_) return WriteResult::Unavailable;
  return DurableWrite([&] {
    if (semitones == 0) {
      return StatementUse(statements_->removePitch.get()).Bind(TitleKey(title)).Step();
    }
    return StatementUse(statements_->setPitch.get())
        .Bind(TitleKey(title)).Bind(title).Bind(std::int64_t{semitones}).Bind(clock_())
        .Step();
  });
}

std::optional<SavedAnswer> KeyBook::SavedAnswerFor(std::string_view site, std::string_view title) {
  std::optional<SavedAnswer> answer;
  Run([&] {
    StatementUse use(statements_->getAnswer.get());
    const int rc = use.Bind(site).Bind(TitleKey(title)).Step();
    if (rc == SQLITE_ROW) answer = SavedAnswer{use.TextAt(0), use.NumberAt(1)};
    return rc;
  });
  return answer;
}

WriteResult KeyBook::SaveAnswer(std::string_view site, std::string_view title,
                                std::string_view answer) {
  title = TrimBlanks(title);
  if (!TitleFits(title) || answer.empty() || answer.size() > kMaxAnswerBytes ||
      !IsValidUtf8(answer) || !IsValidUtf8(site)) {
    return WriteResult::Rejected;
  }
  return Write([&] {
    return StatementUse(statements_->saveAnswer.get())
        .Bind(site).Bind(TitleKey(title)).Bind(title).Bind(answer).Bind(clock_())
        .Step();
  });
}

WriteResult KeyBook::AddPlay(std::string_view title, std::string_view lyricFile,
                             std::string_view keyShown, KeySource source) {
  if (!IsValidUtf8(title) || !IsValidUtf8(lyricFile) || !IsValidUtf8(keyShown)) {
    return WriteResult::Rejected;
  }
  return Write([&] {
    return StatementUse(statements_->addPlay.get())
        .Bind(clock_())
        .Bind(Utf8Prefix(TrimBlanks(title), kMaxHistoryTextBytes))
        .Bind(Utf8Prefix(lyricFile, kMaxHistoryTextBytes))
        .Bind(Utf8Prefix(keyShown, kMaxHistoryTextBytes))
        .Bind(NameOf(source).stored)
        .Step();
  });
}

std::vector<PlayRecord> KeyBook::RecentPlays(std::size_t limit) {
  std::vector<PlayRecord> plays;
  Run([&] {
    plays.clear();
    StatementUse use(statements_->recentPlays.get());
    use.Bind(static_cast<std::int64_t>(limit));
    int rc;
    while ((rc = use.Step()) == SQLITE_ROW) {
      plays.push_back({use.NumberAt(0), use.TextAt(1), use.TextAt(2), use.TextAt(3),
                       SourceStoredAs(use.TextAt(4))});
    }
    return rc;
  });
  return plays;
}

ImportReport KeyBook::ImportKeys(const std::string& path, const GbkDecoder& decodeGbk) {
  ImportReport report;
  std::string bytes;
  switch (ReadWholeFile(path, kMaxImportBytes, &bytes)) {
    case FileRead::Done:
      return ImportKeyTable(bytes, decodeGbk);
    case FileRead::TooLarge:
      report.outcome = ImportOutcome::TooLarge;
      return report;
    case FileRead::CannotRead:
      break;
  }
  report.outcome = ImportOutcome::CannotRead;
  return report;
}

ImportReport KeyBook::ImportKeyTable(std::string_view bytes, const GbkDecoder& decodeGbk) {
  ImportReport report;
  const std::vector<KeyRow> rows = ReadKeyTable(bytes, decodeGbk, &report);
  if (report.outcome != ImportOutcome::Done) return report;
  const WriteResult result = DurableWrite([&] {
    int rc = Execute(db_.get(), "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return rc;
    const std::int64_t now = clock_();
    for (const KeyRow& row : rows) {
      rc = StatementUse(statements_->setKey.get())
               .Bind(TitleKey(row.title)).Bind(row.title).Bind(row.key).Bind(now)
               .Step();
      if (rc != SQLITE_DONE) break;
    }
    if (rc == SQLITE_DONE || rc == SQLITE_OK) rc = Execute(db_.get(), "COMMIT");
    if (rc != SQLITE_OK) Execute(db_.get(), "ROLLBACK");
    return rc;
  });
  switch (result) {
    case WriteResult::Done:
      report.taken = rows.size();
      break;
    case WriteResult::Busy:
      report.outcome = ImportOutcome::Busy;
      break;
    case WriteResult::Rejected:
    case WriteResult::Unavailable:
      report.outcome = ImportOutcome::Unavailable;
      break;
  }
  return report;
}

bool KeyBook::Export(const char* sql,
                     const std::function<void(StatementUse&, CsvWriter&)>& row,
                     std::initializer_list<std::string_view> header, const std::string& path) {
  if (!db_) return false;
  ReplacingFile file(path);
  // Not run again on a new book: the file would get the rows of both.
  const int rc = Run([&] {
    int prepared;
    Statement statement = Prepare(db_.get(), sql, &prepared);
    if (prepared != SQLITE_OK) return prepared;
    CsvWriter csv;
    csv.Row(header);
    StatementUse use(statement.get());
    int stepped;
    // Written in pieces: a history of a million rows is never held whole.
    for (std::size_t n = 1; (stepped = use.Step()) == SQLITE_ROW; ++n) {
      row(use, csv);
      if (n % 4096 == 0) file.Write(csv.Take());
    }
    file.Write(csv.Take());
    return stepped;
  }, false);
  return IsSuccess(rc) && file.Commit();
}

bool KeyBook::ExportMyKeys(const std::string& path) {
  return Export(
      "SELECT title, key_text, saved_at FROM my_keys ORDER BY title_key",
      [](StatementUse& use, CsvWriter& csv) {
        csv.Row({use.TextAt(0), use.TextAt(1), LocalTimeText(use.NumberAt(2), "%Y-%m-%d %H:%M")});
      },
      {u8"歌名", u8"我的调", u8"保存时间"}, path);
}

bool KeyBook::ExportHistory(const std::string& path) {
  return Export(
      "SELECT played_at, title, lyric_file, key_shown, source FROM play_history ORDER BY id",
      [](StatementUse& use, CsvWriter& csv) {
        csv.Row({LocalTimeText(use.NumberAt(0), "%Y-%m-%d %H:%M:%S"), use.TextAt(1),
                 use.TextAt(2), use.TextAt(3), KeySourceName(SourceStoredAs(use.TextAt(4)))});
      },
      {u8"时间", u8"歌名", u8"歌词文件", u8"显示的调", u8"来源"}, path);
}

}  // namespace tonvia

#include "book/book_schema.h"

#include <iterator>
#include <string>

#include "book/sqlite_statement.h"

namespace tonvia {
namespace {

// Append only: entry i brings user_version from i to i + 1. Times are Unix seconds.
const char* const kMigrations[] = {
    // 1: the singer's keys, the sites' last answers that had a key, and what was played.
    "PRAGMA application_id = 1414420034;"  // kBookApplicationId
    "CREATE TABLE my_keys("
    "  title_key TEXT PRIMARY KEY NOT NULL,"  // TitleKey(title)
    "  title TEXT NOT NULL,"
    "  key_text TEXT NOT NULL,"
    "  saved_at INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE saved_answers("
    "  site TEXT NOT NULL,"
    "  title_key TEXT NOT NULL,"
    "  title TEXT NOT NULL,"
    "  answer TEXT NOT NULL,"
    "  saved_at INTEGER NOT NULL,"
    "  PRIMARY KEY(site, title_key)) WITHOUT ROWID;"
    "CREATE TABLE play_history("
    "  id INTEGER PRIMARY KEY,"
    "  played_at INTEGER NOT NULL,"
    "  title TEXT NOT NULL,"
    "  lyric_file TEXT NOT NULL,"
    "  key_shown TEXT NOT NULL,"
    "  source TEXT NOT NULL);",
    // 2: the singer's pitch shift per title, in semitones.
    "CREATE TABLE pitch_shifts("
    "  title_key TEXT PRIMARY KEY NOT NULL,"
    "  title TEXT NOT NULL,"
    "  semitones INTEGER NOT NULL CHECK(semitones BETWEEN -12 AND 12),"
    "  saved_at INTEGER NOT NULL) WITHOUT ROWID;",
};

int ReadNumber(sqlite3* db, const char* sql, int* value) {
  int rc;
  Statement statement = Prepare(db, sql, &rc);
  if (rc != SQLITE_OK) return rc;
  StatementUse use(statement.get());
  rc = use.Step();
  if (rc != SQLITE_ROW) return rc;
  *value = static_cast<int>(use.NumberAt(0));
  return SQLITE_OK;
}

// Runs the next migration the file lacks, if it lacks one below count. The version is read
// inside the write transaction, so two programs opening one new book do not both migrate it.
int MigrateOnce(sqlite3* db, int count, bool* done) {
  int rc = Execute(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  int version = 0;
  rc = ReadNumber(db, "PRAGMA user_version", &version);
  *done = rc == SQLITE_OK && version >= count;
  if (rc == SQLITE_OK && !*done) {
    rc = Execute(db, kMigrations[version]);
    if (rc == SQLITE_OK) {
      rc = Execute(db, ("PRAGMA user_version = " + std::to_string(version + 1)).c_str());
    }
  }
  if (rc == SQLITE_OK) rc = Execute(db, "COMMIT");
  if (rc != SQLITE_OK) Execute(db, "ROLLBACK");
  return rc;
}

}  // namespace

int BookSchemaVersion() { return static_cast<int>(std::size(kMigrations)); }

int InspectBookFile(sqlite3* db, BookFileKind* kind) {
  int applicationId = 0, tables = 0;
  int rc = ReadNumber(db, "PRAGMA application_id", &applicationId);
  if (rc == SQLITE_OK) rc = ReadNumber(db, "SELECT count(*) FROM sqlite_schema", &tables);
  if (rc != SQLITE_OK) return rc;
  *kind = applicationId == kBookApplicationId ? BookFileKind::Book
          : tables == 0                        ? BookFileKind::Empty
                                               : BookFileKind::Foreign;
  return SQLITE_OK;
}

int MigrateBookTo(sqlite3* db, int count) {
  int version = 0;
  int rc = ReadNumber(db, "PRAGMA user_version", &version);
  for (bool done = version >= count; rc == SQLITE_OK && !done;) rc = MigrateOnce(db, count, &done);
  return rc;
}

int MigrateBook(sqlite3* db) { return MigrateBookTo(db, BookSchemaVersion()); }

}  // namespace tonvia

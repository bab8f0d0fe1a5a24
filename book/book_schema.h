// The book's tables and how a book file of any earlier version is brought up to date.
//
// PRAGMA user_version holds the number of migrations a file has had. Each migration runs in a
// transaction of its own and only adds (tables, columns with defaults, indexes), so a file
// made by a later version still works here and no row is ever lost on the way up.
#pragma once

#include <sqlite3.h>

namespace tonvia {

// Marks a file as a book (PRAGMA application_id): "TNVB".
inline constexpr int kBookApplicationId = 0x544E5642;

// The user_version this program's migrations bring a book to.
int BookSchemaVersion();

// What a database file holds before migration.
enum class BookFileKind { Empty, Book, Foreign };

// Reads the file's header and table list; SQLite's result code (SQLITE_NOTADB for a file that is
// no database).
int InspectBookFile(sqlite3* db, BookFileKind* kind);

// Runs the migrations the file has not had yet, in order; SQLite's result code. A failed
// migration leaves the file at the version before it.
int MigrateBook(sqlite3* db);

// Runs the first `count` migrations only: a book as an earlier version left it (for tests).
int MigrateBookTo(sqlite3* db, int count);

}  // namespace tonvia

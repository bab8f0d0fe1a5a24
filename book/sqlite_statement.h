// Owners of an SQLite connection and of its prepared statements, and one use of a statement
// (bind, step, read, then reset for the next use).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace tonvia {

struct ConnectionCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The statement for sql, or none with *rc set to SQLite's error code.
Statement Prepare(sqlite3* db, const char* sql, int* rc);

// Runs statements that give no rows; SQLite's result code.
int Execute(sqlite3* db, const char* sql);

// One use of a prepared statement: parameters bound from 1 on, then Step until it gives
// something other than SQLITE_ROW. The statement is reset when the use ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  StatementUse& Bind(std::string_view text);
  StatementUse& Bind(std::int64_t number);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return sqlite3_step(statement_); }

  std::string TextAt(int column) const;
  std::int64_t NumberAt(int column) const { return sqlite3_column_int64(statement_, column); }

 private:
  sqlite3_stmt* statement_;
  int next_ = 1;
};

}  // namespace tonvia

#include "book/sqlite_statement.h"

namespace tonvia {

Statement Prepare(sqlite3* db, const char* sql, int* rc) {
  sqlite3_stmt* statement = nullptr;
  *rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  return Statement(statement);
}

int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

StatementUse& StatementUse::Bind(std::string_view text) {
  // An empty view may have no data; SQLite reads a null pointer as NULL, not as ''.
  sqlite3_bind_text64(statement_, next_++, text.empty() ? "" : text.data(), text.size(),
                      SQLITE_TRANSIENT, SQLITE_UTF8);
  return *this;
}

StatementUse& StatementUse::Bind(std::int64_t number) {
  sqlite3_bind_int64(statement_, next_++, number);
  return *this;
}

std::string StatementUse::TextAt(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text ? std::string(text, sqlite3_column_bytes(statement_, column)) : std::string();
}

}  // namespace tonvia

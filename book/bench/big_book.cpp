#include "book/bench/big_book.h"

#include "book/sqlite_statement.h"

namespace tonvia {

bool MakeBigBook(const std::string& path) {
  { KeyBook create(path); }
  sqlite3* raw = nullptr;
  sqlite3_open(path.c_str(), &raw);
  Connection db(raw);
  const std::string keys = std::to_string(kBigBookKeys);
  const std::string numbers =
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ";
  const std::string fill =
      "BEGIN;" + numbers + keys +
      ") INSERT INTO my_keys SELECT 'song ' || i, 'Song ' || i, "
      "'D\xE5\xA4\xA7\xE8\xB0\x83\xEF\xBC\x8C\xE4\xBD\x8E ' || (i % 12), 1765000000 + i FROM n;" +
      numbers + keys + ") INSERT INTO saved_answers SELECT '" + kBigBookSite +
      "', 'song ' || i, 'Song ' || i, '\xE5\x9F\xBA\xE8\xB0\x83: C ' || i, 1765000000 FROM n;" +
      numbers + std::to_string(kBigBookPlays) +
      ") INSERT INTO play_history(played_at, title, lyric_file, key_shown, source) "
      "SELECT 1765000000 + i, 'Song ' || (i % " + keys +
      "), 'Singer - Song ' || i || '(1).krc', 'D ' || i, 'site' FROM n;"
      "COMMIT;";
  return Execute(raw, fill.c_str()) == SQLITE_OK;
}

bool TickWork(KeyBook& book, int song) {
  const std::string title = "Song " + std::to_string(song * 7919 % kBigBookKeys);
  const bool mine = book.MyKeyFor(title).has_value();
  const bool saved = book.SavedAnswerFor(kBigBookSite, title).has_value();
  book.SaveAnswer(kBigBookSite, title, "\xE5\x9F\xBA\xE8\xB0\x83: D");
  return mine && saved &&
         book.AddPlay(title, "Singer - " + title + "(1).krc", "D", KeySource::Site) ==
             WriteResult::Done;
}

std::string ImportTable(int rows) {
  std::string csv = "\xEF\xBB\xBFtitle,key\r\n";
  for (int i = 0; i < rows; ++i) {
    csv += "Imported " + std::to_string(i) + ",\"E, " + std::to_string(i) + "\"\r\n";
  }
  return csv;
}

}  // namespace tonvia

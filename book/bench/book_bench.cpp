// The book's cost at the size a long-time singer reaches: 100,000 keys, saved answers for
// each of them and 1,000,000 played songs. Measures one tick's work, opening the book and
// importing 10,000 rows. Native; run by hand (docs/performance.md).
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "book/key_book.h"
#include "book/sqlite_statement.h"

namespace tonvia {

namespace fs = std::filesystem;

fs::path BenchFolder() { return fs::temp_directory_path() / "tonvia-book-bench"; }

namespace {

constexpr int kKeys = 100000;
constexpr int kPlays = 1000000;
constexpr char kSite[] = "http://keys.example.com";

// The big book, made once per run in the temporary folder (a few seconds, 90 MB).
const std::string& BigBook() {
  static const std::string path = [] {
    const fs::path folder = BenchFolder();
    fs::remove_all(folder);
    const std::string file = (folder / "tonvia.db").string();
    { KeyBook create(file); }
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    Connection db(raw);
    const std::string fill =
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " +
        std::to_string(kKeys) +
        ") INSERT INTO my_keys SELECT 'song ' || i, 'Song ' || i, "
        "'D\xE5\xA4\xA7\xE8\xB0\x83\xEF\xBC\x8C\xE6\xAF\x94\xE5\x8E\x9F\xE8\xB0\x83\xE4\xBD\x8E "
        "' || (i % 12), 1765000000 + i FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " +
        std::to_string(kKeys) +
        ") INSERT INTO saved_answers SELECT '" + kSite +
        "', 'song ' || i, 'Song ' || i, '\xE5\x9F\xBA\xE8\xB0\x83: C ' || i, 1765000000 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " +
        std::to_string(kPlays) +
        ") INSERT INTO play_history(played_at, title, lyric_file, key_shown, source) "
        "SELECT 1765000000 + i, 'Song ' || (i % " + std::to_string(kKeys) +
        "), 'Singer - Song ' || i || '(1).krc', 'D ' || i, 'site' FROM n;"
        "COMMIT;";
    if (Execute(raw, fill.c_str()) != SQLITE_OK) std::abort();
    return file;
  }();
  return path;
}

// One tick with a song detected: the key and saved answer looked up, the site's answer saved
// and the play recorded.
void BM_TickWork(benchmark::State& state) {
  KeyBook book(BigBook());
  int song = 0;
  for (auto _ : state) {
    const std::string title = "Song " + std::to_string(song++ * 7919 % kKeys);
    benchmark::DoNotOptimize(book.MyKeyFor(title));
    benchmark::DoNotOptimize(book.SavedAnswerFor(kSite, title));
    book.SaveAnswer(kSite, title, "\xE5\x9F\xBA\xE8\xB0\x83: D");
    if (book.AddPlay(title, "Singer - " + title + "(1).krc", "D", KeySource::Site) !=
        WriteResult::Done) {
      state.SkipWithError("play not recorded");
      break;
    }
  }
}

// Opening the big book as start-up does, with the first lookup.
void BM_Open(benchmark::State& state) {
  BigBook();
  for (auto _ : state) {
    KeyBook book(BigBook());
    benchmark::DoNotOptimize(book.MyKeyFor("Song 1"));
  }
}

// Importing 10,000 rows into the big book, each run replacing the same keys.
void BM_Import10000(benchmark::State& state) {
  KeyBook book(BigBook());
  std::string csv = "\xEF\xBB\xBFtitle,key\r\n";
  for (int i = 0; i < 10000; ++i) {
    csv += "Imported " + std::to_string(i) + ",\"E, " + std::to_string(i) + "\"\r\n";
  }
  for (auto _ : state) {
    if (book.ImportKeyTable(csv, nullptr).taken != 10000) {
      state.SkipWithError("import failed");
      break;
    }
  }
}

BENCHMARK(BM_TickWork)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tonvia

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(tonvia::BenchFolder());
  return 0;
}

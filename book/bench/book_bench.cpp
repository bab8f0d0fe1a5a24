// The book's cost at the size of years of use (book/bench/big_book.h): one tick's work, opening
// the book and importing 10,000 rows. Native; run by hand (docs/performance.md).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "book/bench/big_book.h"

namespace tonvia {

namespace fs = std::filesystem;

fs::path BenchFolder() { return fs::temp_directory_path() / "tonvia-book-bench"; }

namespace {

// Made once per run (a few seconds, 90 MB), removed at the end.
const std::string& BigBook() {
  static const std::string path = [] {
    fs::remove_all(BenchFolder());
    fs::create_directories(BenchFolder());
    const std::string file = (BenchFolder() / "tonvia.db").string();
    if (!MakeBigBook(file)) std::abort();
    return file;
  }();
  return path;
}

void BM_TickWork(benchmark::State& state) {
  KeyBook book(BigBook());
  int song = 0;
  for (auto _ : state) {
    if (!TickWork(book, song++)) {
      state.SkipWithError("tick work failed");
      break;
    }
  }
}

// Opening the big book as start-up does, with the first lookup; closing (a checkpoint) is not
// timed.
void BM_Open(benchmark::State& state) {
  BigBook();
  for (auto _ : state) {
    auto book = std::make_unique<KeyBook>(BigBook());
    benchmark::DoNotOptimize(book->MyKeyFor("Song 1"));
    state.PauseTiming();
    book.reset();
    state.ResumeTiming();
  }
}

// Importing 10,000 rows into the big book, each run replacing the same keys.
void BM_Import10000(benchmark::State& state) {
  KeyBook book(BigBook());
  const std::string csv = ImportTable(10000);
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

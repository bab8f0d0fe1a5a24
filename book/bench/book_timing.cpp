// The figures of book_bench for a Windows build, where Google Benchmark is not at hand: the same
// work timed with the steady clock, medians and the slowest run printed. Run under Wine by hand
// (docs/performance.md).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "book/bench/big_book.h"

namespace tonvia {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// run(i) gives the milliseconds its timed part took.
void Report(const char* what, int runs, const std::function<double(int)>& run) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) ms.push_back(run(i));
  std::sort(ms.begin(), ms.end());
  std::printf("%-22s runs %5d  median %8.3f ms  p99 %8.3f ms  max %8.3f ms\n", what, runs,
              ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back());
}

}  // namespace
}  // namespace tonvia

int main() {
  using namespace tonvia;
  const fs::path folder = fs::temp_directory_path() / "tonvia-book-bench";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / "tonvia.db").u8string();
  const auto start = Clock::now();
  if (!MakeBigBook(path)) return 1;
  std::printf("big book made in %.1f s\n",
              std::chrono::duration<double>(Clock::now() - start).count());
  {
    KeyBook book(path);
    Report("tick work", 5000, [&](int i) {
      const auto start = Clock::now();
      TickWork(book, i);
      return MillisecondsSince(start);
    });
    const std::string csv = ImportTable(10000);
    Report("import 10,000 rows", 5, [&](int) {
      const auto start = Clock::now();
      book.ImportKeyTable(csv, nullptr);
      return MillisecondsSince(start);
    });
  }
  // Opening as start-up does, with the first lookup; closing (a checkpoint) is not timed.
  Report("open", 20, [&](int) {
    const auto start = Clock::now();
    KeyBook book(path);
    book.MyKeyFor("Song 1");
    return MillisecondsSince(start);
  });
  fs::remove_all(folder);
  return 0;
}

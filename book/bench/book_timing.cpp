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

void Report(const char* what, int runs, const std::function<void(int)>& run) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    run(i);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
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
    Report("tick work", 5000, [&](int i) { TickWork(book, i); });
    const std::string csv = ImportTable(10000);
    Report("import 10,000 rows", 5, [&](int) { book.ImportKeyTable(csv, nullptr); });
  }
  Report("open", 20, [&](int) {
    KeyBook book(path);
    book.MyKeyFor("Song 1");
  });
  fs::remove_all(folder);
  return 0;
}

// Time of whole detection ticks on the real main window against the local key-database site,
// for song pages from 32 KiB to 8 MiB whose filler lies on one single line or on many lines, and
// for key texts of growing length. Each tick finds a lyric file, empties the folder, fetches and
// decodes the page, writes it into the page field, extracts the key text and shows it in the
// results box. Meanwhile a second thread keeps asking the window for its title (WM_GETTEXT) and
// records the slowest answer, which is how long the window stood still.
//
// Usage: window_tick_bench SITE_BASE [REPEATS]
//   SITE_BASE: the site's address, e.g. http://127.0.0.1:8976 (tools/window-tick-bench.sh)
// Prints one Markdown table row per case: median tick, median fetch alone, slowest answer.
#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "app/open_windows.h"
#include "app/tutorial_window.h"
#include "tests/support/temp_folder.h"
#include "lookup/fetch_page.h"
#include "lookup/key_text.h"
#include "lookup/page_decode.h"

namespace tonvia {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void NoWarning(const char*, const char*) {}

// Asks the window for its title every few milliseconds from another thread; the slowest round
// trip is the longest time the window did not answer.
class AnswerProbe {
 public:
  explicit AnswerProbe(HWND window) : window_(window), thread_([this] { Run(); }) {}
  ~AnswerProbe() { Stop(); }
  // Called on the window thread, which goes on answering the probe until the probe ends.
  double Stop() {
    stop_ = true;
    while (!finished_) {
      MSG message;
      PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // answers sent messages
      Sleep(1);
    }
    if (thread_.joinable()) thread_.join();
    return worstMs_;
  }

 private:
  void Run() {
    while (!stop_) {
      char title[64];
      DWORD_PTR copied = 0;
      const Clock::time_point start = Clock::now();
      SendMessageTimeoutA(window_, WM_GETTEXT, sizeof title, reinterpret_cast<LPARAM>(title),
                          SMTO_NORMAL, 60000, &copied);
      worstMs_ = std::max(worstMs_, Milliseconds(Clock::now() - start));
      Sleep(5);
    }
    finished_ = true;
  }

  HWND window_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};
  double worstMs_ = 0;
  std::thread thread_;
};

struct Case {
  const char* label;
  int kib;
  const char* switches;  // keysite switches, with %d for the size in bytes
};

const Case kCases[] = {
    {"one line", 32, "pad=%d"},      {"one line", 128, "pad=%d"},
    {"one line", 512, "pad=%d"},     {"one line", 2048, "pad=%d"},
    {"one line", 8192, "pad=%d"},    {"many lines", 32, "pad=%d&lines=1"},
    {"many lines", 128, "pad=%d&lines=1"}, {"many lines", 512, "pad=%d&lines=1"},
    {"many lines", 2048, "pad=%d&lines=1"}, {"many lines", 8192, "pad=%d&lines=1"},
    {"key text", 4, "longkey=%d"},   {"key text", 16, "longkey=%d"},
    {"key text", 64, "longkey=%d"},  {"key text", 256, "longkey=%d"},
    {"key text", 1024, "longkey=%d"},
};

int Run(const Text& site, int repeats) {
  OleInitialize(nullptr);
  TempFolder folder;
  const Text settingsFile = folder.Path() + "vazada.ini";
  folder.MakeFolder("KuGou");
  folder.MakeFolder("KuGou\\Lyric");
  ShellSettings settings;
  settings.settingsLocations = {settingsFile, Text()};
  settings.showWarning = NoWarning;
  WritePrivateProfileStringA("酷狗", "酷狗盘符", "C", settingsFile.c_str());

  OpenWindows windows;
  TutorialWindow tutorial(windows);
  MainWindow main(settings, windows, tutorial);
  if (!main.Create()) return 1;
  main.Show();
  // The lyric folder is the temporary one: its drive letter, then the rest of its path.
  main.fields().Write(Field::DriveLetter, folder.Path().substr(0, 1));
  main.fields().Write(Field::LyricFolderSuffix, folder.Path().substr(1) + "KuGou\\Lyric\\");

  std::printf("| Page | Size | Tick (median of %d) | Fetch alone | Slowest window answer | "
              "Decode | Page field write | Page field read |\n"
              "|---|---|---|---|---|---|---|---|\n", repeats);
  for (const Case& c : kCases) {
    char switches[64];
    std::snprintf(switches, sizeof switches, c.switches, c.kib * 1024);
    const Text base = site + "/with/" + switches;
    WritePrivateProfileStringA("查询", "站点", base.c_str(), settingsFile.c_str());

    std::vector<double> tickMs, fetchMs;
    double worstAnswerMs = 0;
    bool shown = true;
    for (int i = 0; i < repeats; ++i) {
      const Clock::time_point fetchStart = Clock::now();
      const Text page = FetchPageHandlingMessages(base + "/dianyin_青石巷.html");
      fetchMs.push_back(Milliseconds(Clock::now() - fetchStart));

      folder.MakeFile("KuGou\\Lyric\\测速歌手 - 青石巷(Live).krc");
      main.fields().Write(Field::Results, "");
      AnswerProbe probe(main.hwnd());
      const Clock::time_point start = Clock::now();
      SendMessageA(main.hwnd(), WM_TIMER, kDetectionTimerId, 0);
      tickMs.push_back(Milliseconds(Clock::now() - start));
      worstAnswerMs = std::max(worstAnswerMs, probe.Stop());
      shown = shown && HasKeyWord(main.fields().Read(Field::Results)) &&
              main.fields().Read(Field::PageText).size() + 1024 > page.size();
    }
    // Where the window thread's time goes, step by step, on the last page fetched.
    const Text page = FetchPageHandlingMessages(base + "/dianyin_青石巷.html");
    Clock::time_point step = Clock::now();
    auto lap = [&step] {
      const Clock::time_point now = Clock::now();
      const double ms = Milliseconds(now - step);
      step = now;
      return ms;
    };
    const Text decoded = DecodePageText(page);
    const double decodeMs = lap();
    main.fields().Write(Field::PageText, decoded);
    const double writeMs = lap();
    const Text readBack = main.fields().Read(Field::PageText);
    const double readMs = lap();
    std::printf("| %s | %d KiB | %.0f ms | %.0f ms | %.0f ms%s | %.0f ms | %.0f ms | %.0f ms |\n",
                c.label, c.kib, Median(tickMs), Median(fetchMs), worstAnswerMs,
                shown ? "" : " (key text NOT shown)", decodeMs, writeMs, readMs);
    std::fflush(stdout);
  }
  DestroyWindow(main.hwnd());
  OleUninitialize();
  return 0;
}

}  // namespace
}  // namespace tonvia

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_tick_bench SITE_BASE [REPEATS]\n");
    return 1;
  }
  return tonvia::Run(argv[1], argc > 2 ? std::max(1, std::atoi(argv[2])) : 3);
}

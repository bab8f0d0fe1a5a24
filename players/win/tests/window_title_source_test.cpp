#include "players/win/window_title_source.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "win/kernel_handle.h"

namespace tonvia {
namespace {

// Long enough for a Wine process to start on a slow host.
const DWORD kStartMs = 60000;
// Long enough for an event to come through; a change reported late fails the test.
const DWORD kEventMs = 5000;
// How long the tests go on handling messages to see that nothing more is reported.
const DWORD kQuietMs = 300;

std::wstring Utf16(const std::string& utf8) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                       nullptr, 0);
  std::wstring wide(size, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], size);
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0], size,
                      nullptr, nullptr);
  return utf8;
}

std::wstring WindowTitle(HWND window) {
  wchar_t title[1024];
  const int length = GetWindowTextW(window, title, 1024);
  return std::wstring(title, length > 0 ? length : 0);
}

// Handles this thread's messages, the hook's events among them, until done() holds or ms have
// passed; true when done() held.
template <typename Done>
bool HandleMessagesUntil(DWORD ms, Done done) {
  const ULONGLONG deadline = GetTickCount64() + ms;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    const DWORD wait = static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 10));
    MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
  }
}

void HandleMessagesFor(DWORD ms) {
  HandleMessagesUntil(ms, [] { return false; });
}

// Waits, without handling messages, until done() holds or ms have passed.
template <typename Done>
bool WaitUntil(DWORD ms, Done done) {
  const ULONGLONG deadline = GetTickCount64() + ms;
  while (!done()) {
    if (GetTickCount64() >= deadline) return false;
    Sleep(10);
  }
  return true;
}

// The player-window simulator in a process of its own, showing a window of a player's class.
class SimulatedPlayer {
 public:
  SimulatedPlayer(const char* windowClass, const std::wstring& title) {
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inheritable, 0)) return;
    KernelHandle childInput(read);
    input_.Reset(write);
    SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
    KernelHandle nul(CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inheritable, OPEN_EXISTING, 0, nullptr));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput.get();
    startup.hStdOutput = nul.get();
    startup.hStdError = nul.get();
    std::wstring commandLine =
        L"\"" + SimulatorPath() + L"\" " + Utf16(windowClass) + L" \"" + title + L"\"";
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
      return;
    }
    process_.Reset(process.hProcess);
    CloseHandle(process.hThread);
    const std::wstring wideClass = Utf16(windowClass);
    WaitUntil(kStartMs, [&] {
      for (HWND w = nullptr; (w = FindWindowExW(nullptr, w, wideClass.c_str(), nullptr));) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == process.dwProcessId) window_ = w;
      }
      return window_ != nullptr;
    });
  }

  // Ends the simulator, as the end of its input does.
  ~SimulatedPlayer() { EXPECT_TRUE(End()); }

  HWND window() const { return window_; }

  // Runs one command and waits until the window shows title.
  void Show(const std::wstring& command, const std::wstring& title) {
    Send(command);
    EXPECT_TRUE(WaitUntil(kEventMs, [&] { return WindowTitle(window_) == title; }))
        << "the window shows " << Utf8(WindowTitle(window_));
  }

  void Send(const std::wstring& command) {
    const std::string line = Utf8(command) + "\n";
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(input_.get(), line.data(), static_cast<DWORD>(line.size()), &written,
                          nullptr));
  }

  // Closes the simulator's input; true when it then ended by itself, successfully.
  bool End() {
    input_.Close();
    if (!process_) return true;
    if (WaitForSingleObject(process_.get(), kStartMs) != WAIT_OBJECT_0) {
      TerminateProcess(process_.get(), 1);
      return false;
    }
    DWORD status = 1;
    GetExitCodeProcess(process_.get(), &status);
    process_.Close();
    return status == 0;
  }

 private:
  static std::wstring SimulatorPath() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    folder.erase(folder.find_last_of(L"\\/") + 1);
    std::wstring relative = Utf16(PLAYER_WINDOW_PATH);
    for (wchar_t& c : relative) {
      if (c == L'/') c = L'\\';
    }
    return folder + relative;
  }

  KernelHandle input_;
  KernelHandle process_;
  HWND window_ = nullptr;
};

struct Report {
  std::string player;
  Text title;
  Text artist;
};

class WindowTitleSourceTest : public testing::Test {
 protected:
  WindowTitleSource source_{[this](const PlayerRow& player, const PlayerSong& song) {
    reports_.push_back({player.player, song.title, song.artist});
  }};
  std::vector<Report> reports_;
};

struct PlayerCase {
  const char* windowClass;
  const char* player;
  const wchar_t* idle;     // the title while no song plays
  const wchar_t* first;    // the title of a song
  const wchar_t* second;   // the title of another song
  const char* firstTitle;  // the songs' titles and the first one's artist (code page 936)
  const char* secondTitle;
  const char* artist;
  bool scrolls;
};

const PlayerCase kCases[] = {
    {"kugou_ui", "KuGou", L"酷狗音乐", L"周杰伦 - 晴天 - 酷狗音乐", L"周杰伦 - 稻香 - 酷狗音乐",
     "晴天", "稻香", "周杰伦", true},
    {"QQMusic_Daemon_Wnd", "QQ Music", L"QQ音乐", L"晴天 - 周杰伦    ", L"稻香 - 周杰伦    ",
     "晴天", "稻香", "周杰伦", false},
    {"OrpheusBrowserHost", "NetEase Cloud Music", L"网易云音乐", L"晴天 - 周杰伦",
     L"稻香 - 周杰伦", "晴天", "稻香", "周杰伦", false},
    {"kwmusicmaindlg", "Kuwo", L"酷我音乐", L"晴天-周杰伦-酷我音乐", L"稻香-周杰伦-酷我音乐",
     "晴天", "稻香", "周杰伦", true},
};

// For each player: its window appears after the start; each song is reported once, as soon as
// the title-change event comes (nothing here polls); a moving marquee, a pause showing the
// player's name and the same song going on report nothing; after Stop nothing is reported.
TEST_F(WindowTitleSourceTest, ReportsEachSongOnceWhenTheTitleChanges) {
  for (const PlayerCase& c : kCases) {
    SCOPED_TRACE(c.player);
    reports_.clear();
    ASSERT_TRUE(source_.Start());
    SimulatedPlayer player(c.windowClass, c.idle);
    ASSERT_TRUE(player.window());
    HandleMessagesFor(kQuietMs);
    EXPECT_EQ(reports_.size(), 0u);

    player.Send(std::wstring(L"title ") + c.first);
    ASSERT_TRUE(HandleMessagesUntil(kEventMs, [&] { return !reports_.empty(); }));
    EXPECT_EQ(reports_[0].player, c.player);
    EXPECT_EQ(reports_[0].title, c.firstTitle);
    EXPECT_EQ(reports_[0].artist, c.artist);

    if (c.scrolls) {
      // Handles messages until the marquee has shown several positions.
      player.Send(std::wstring(L"marquee 20 ") + c.first + L"   ");
      std::set<std::wstring> shown;
      EXPECT_TRUE(HandleMessagesUntil(kEventMs, [&] {
        shown.insert(WindowTitle(player.window()));
        return shown.size() >= 6;
      }));
      source_.Poll();
    }
    player.Show(std::wstring(L"title ") + c.idle, c.idle);
    HandleMessagesFor(kQuietMs);
    player.Show(std::wstring(L"title ") + c.first, c.first);
    HandleMessagesFor(kQuietMs);
    EXPECT_EQ(reports_.size(), 1u);

    player.Send(std::wstring(L"title ") + c.second);
    ASSERT_TRUE(HandleMessagesUntil(kEventMs, [&] { return reports_.size() == 2; }));
    EXPECT_EQ(reports_[1].title, c.secondTitle);

    source_.Stop();
    EXPECT_FALSE(source_.Running());
    player.Show(std::wstring(L"title ") + c.first, c.first);
    HandleMessagesFor(kQuietMs);
    source_.Poll();
    EXPECT_EQ(reports_.size(), 2u);
  }
}

// Poll alone finds the songs of windows that were there before the start, each window followed
// on its own: a second poll, and the events handled afterwards, report nothing again.
TEST_F(WindowTitleSourceTest, PollFindsWhatTheWindowsShowWithoutEvents) {
  SimulatedPlayer kugou("kugou_ui", L"酷狗音乐");
  SimulatedPlayer netease("OrpheusBrowserHost", L"晴天 - 周杰伦");
  ASSERT_TRUE(kugou.window() && netease.window());
  source_.Start();
  kugou.Show(L"title 周杰伦 - 稻香 - 酷狗音乐", L"周杰伦 - 稻香 - 酷狗音乐");
  source_.Poll();
  ASSERT_EQ(reports_.size(), 2u);
  EXPECT_EQ(reports_[0].title, "稻香");
  EXPECT_EQ(reports_[1].title, "晴天");
  source_.Poll();
  HandleMessagesFor(kQuietMs);
  EXPECT_EQ(reports_.size(), 2u);
}

// A callback that stops the source ends the poll: nothing is reported after Stop.
TEST_F(WindowTitleSourceTest, ACallbackMayStopTheSource) {
  SimulatedPlayer kugou("kugou_ui", L"周杰伦 - 晴天 - 酷狗音乐");
  SimulatedPlayer qq("QQMusic_Daemon_Wnd", L"稻香 - 周杰伦");
  ASSERT_TRUE(kugou.window() && qq.window());
  int calls = 0;
  WindowTitleSource stopping([&](const PlayerRow&, const PlayerSong&) {
    ++calls;
    stopping.Stop();
  });
  stopping.Start();
  stopping.Poll();
  HandleMessagesFor(kQuietMs);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(stopping.Running());
}

}  // namespace
}  // namespace tonvia

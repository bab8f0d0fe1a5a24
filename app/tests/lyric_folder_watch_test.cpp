// Instant detection: the folder watch on its own, and the main window running the detection
// pass on a change without waiting for its 1 s timer.
#include "app/lyric_folder_watch.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/tests/shell_fixture.h"
#include "tests/support/temp_folder.h"

namespace tonvia {
namespace {

// Generous: a notification normally arrives in milliseconds, but the test host may be busy.
constexpr DWORD kArrivalLimitMs = 10000;
// How long a test waits to be sure that nothing comes.
constexpr DWORD kQuietMs = 1500;

// Waits for a message of the watch's own in the thread's queue, taking it out; false when none
// came in time. Other messages are delivered as usual.
bool TakeChange(HWND window, DWORD limitMs, WPARAM* generation = nullptr) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.hwnd == window && msg.message == kLyricFolderChangedMessage) {
        if (generation) *generation = msg.wParam;
        return true;
      }
      DispatchMessageA(&msg);
    }
    const DWORD spent = GetTickCount() - start;
    if (spent >= limitMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, limitMs - spent, QS_ALLINPUT);
  }
}

void DrainChanges(HWND window) {
  while (TakeChange(window, 200)) {
  }
}

class WatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override { DestroyWindow(window_); }
  HWND window_ = nullptr;
};

TEST_F(WatchTest, ANewFileIsReportedUntilTheWatchIsReleased) {
  TempFolder folder;
  folder.MakeFolder("Lyric");
  LyricFolderWatch watch(window_);
  watch.Watch(folder.Path() + "Lyric\\", folder.Path() + "Lyric\\*.krc");
  ASSERT_TRUE(watch.Armed());

  folder.MakeFile("Lyric\\a - b(c).krc");
  EXPECT_TRUE(TakeChange(window_, kArrivalLimitMs));
  DrainChanges(window_);
  DeleteFileA((folder.Path() + "Lyric\\a - b(c).krc").c_str());
  EXPECT_TRUE(TakeChange(window_, kArrivalLimitMs));
  DrainChanges(window_);
  EXPECT_TRUE(watch.Armed());  // the watch goes on after the changes it reported
  // Unrelated changes beside the folder are not reported.
  folder.MakeFile("beside.krc");
  EXPECT_FALSE(TakeChange(window_, kQuietMs));

  watch.Release();
  EXPECT_FALSE(watch.Armed());
  folder.MakeFile("Lyric\\d - e(f).krc");
  EXPECT_FALSE(TakeChange(window_, kQuietMs));
}

TEST_F(WatchTest, AMissingFolderIsWatchedOnceItExistsAndAMoveLeavesTheOldFolder) {
  TempFolder folder;
  LyricFolderWatch watch(window_);
  const Text first = folder.Path() + "E\\";
  watch.Watch(first, first + "*.krc");
  EXPECT_FALSE(watch.Armed());
  folder.MakeFolder("E");
  watch.Watch(first, first + "*.krc");
  ASSERT_TRUE(watch.Armed());

  folder.MakeFolder("F");
  watch.Watch(folder.Path() + "F\\", folder.Path() + "F\\*.krc");
  ASSERT_TRUE(watch.Armed());
  folder.MakeFile("E\\old.krc");
  EXPECT_FALSE(TakeChange(window_, kQuietMs));
  folder.MakeFile("F\\new.krc");
  EXPECT_TRUE(TakeChange(window_, kArrivalLimitMs));
}

TEST_F(WatchTest, ChangesRestartOneSettleTimeAndAnOldWatchsChangesAreIgnored) {
  TempFolder folder;
  folder.MakeFolder("E");
  folder.MakeFolder("F");
  LyricFolderWatch watch(window_);
  watch.Watch(folder.Path() + "E\\", folder.Path() + "E\\*.krc");
  folder.MakeFile("E\\a.krc");
  WPARAM old = 0;
  ASSERT_TRUE(TakeChange(window_, kArrivalLimitMs, &old));
  DrainChanges(window_);

  // A change the old watch posted before the move starts nothing.
  watch.Watch(folder.Path() + "F\\", folder.Path() + "F\\*.krc");
  watch.Changed(old);
  EXPECT_FALSE(watch.Settled());

  folder.MakeFile("F\\b.krc");
  WPARAM current = 0;
  ASSERT_TRUE(TakeChange(window_, kArrivalLimitMs, &current));
  watch.Changed(current);
  watch.Changed(current);
  EXPECT_TRUE(watch.Settled());
  EXPECT_FALSE(watch.Settled());  // one pass per settle, however many changes led to it

  watch.Changed(current);
  watch.Release();
  EXPECT_FALSE(watch.Settled());  // a release forgets the pending settle
}

TEST_F(WatchTest, AFileStillOpenForWritingWaitsForItsWriterToCloseIt) {
  TempFolder folder;
  folder.MakeFolder("E");
  const Text lyric = folder.Path() + "E\\a - b(c).krc";
  LyricFolderWatch watch(window_);
  watch.Watch(folder.Path() + "E\\", folder.Path() + "E\\*.krc");
  HANDLE writer = CreateFileA(lyric.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  WPARAM generation = 0;
  ASSERT_TRUE(TakeChange(window_, kArrivalLimitMs, &generation));
  watch.Changed(generation);
  EXPECT_FALSE(watch.Settled());

  CloseHandle(writer);
  watch.Changed(generation);  // the change the writer makes on closing
  EXPECT_TRUE(watch.Settled());
}

// Delivers the window's messages for a while, but never a tick of the detection timer, so that
// any pass that runs was started by the watch.
int PumpWithoutTicks(DWORD milliseconds, const std::function<bool()>& done) {
  int ticks = 0;
  const DWORD start = GetTickCount();
  while (!done() && GetTickCount() - start < milliseconds) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_TIMER && msg.wParam == kDetectionTimerId) {
        ++ticks;
        continue;
      }
      DispatchMessageA(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  return ticks;
}

TEST_F(ShellTest, WhileDetectionRunsANewFileIsDetectedWithoutATick) {
  WriteSettingsFile("[酷狗]\r\n酷狗盘符=E\r\n");
  ASSERT_TRUE(CreateMainWindow());
  // The cache folder is 编辑框1 followed by 编辑框6; point it at folders of the test. The file
  // names carry no title, so no lookup runs.
  const std::string drive = folder_.substr(0, 1);
  const std::string first = folder_ + "first\\";
  const std::string second = folder_ + "second\\";
  CreateDirectoryA(first.c_str(), nullptr);
  CreateDirectoryA(second.c_str(), nullptr);
  main_->fields().Write(Field::DriveLetter, drive);
  main_->fields().Write(Field::LyricFolderSuffix, first.substr(1));
  auto exists = [](const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; };
  auto fullName = [&] { return main_->fields().Read(Field::FullName); };

  SendMessageA(main_->control(Control::StartButton), BM_CLICK, 0, 0);
  std::ofstream(first + "one.krc") << "x";
  PumpWithoutTicks(kArrivalLimitMs, [&] { return fullName() == "one.krc"; });
  EXPECT_EQ(fullName(), "one.krc");
  EXPECT_FALSE(exists(first + "one.krc"));

  // A drive-letter write moves the watch to the folder the fields now name.
  main_->fields().Write(Field::LyricFolderSuffix, second.substr(1));
  main_->fields().Write(Field::DriveLetter, drive);
  std::ofstream(second + "two.krc") << "x";
  PumpWithoutTicks(kArrivalLimitMs, [&] { return fullName() == "two.krc"; });
  EXPECT_EQ(fullName(), "two.krc");
  EXPECT_FALSE(exists(second + "two.krc"));

  // After Stop nothing is detected.
  SendMessageA(main_->control(Control::StopButton), BM_CLICK, 0, 0);
  std::ofstream(second + "three.krc") << "x";
  PumpWithoutTicks(kQuietMs, [] { return false; });
  EXPECT_EQ(fullName(), "two.krc");
  EXPECT_TRUE(exists(second + "three.krc"));
  DeleteFileA((second + "three.krc").c_str());
  RemoveDirectoryA(first.c_str());
  RemoveDirectoryA(second.c_str());
}

}  // namespace
}  // namespace tonvia

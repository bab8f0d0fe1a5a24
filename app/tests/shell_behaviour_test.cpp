// Start-up settings, detection control, Esc, the tutorial window and the end of the message
// loop, driven by window messages on the real windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>

#include "app/tests/shell_fixture.h"

namespace tonvia {
namespace {

struct SettingsCase {
  const char* name;
  enum { kNoFile, kFile, kDirectory } kind;
  const char* content;
  bool warned;
  const char* field;
  const char* fileAfter;  // a line the file holds afterwards; nullptr: no file is made
};

TEST_F(ShellTest, CreationLoadsTheDriveLetterAndWarnsOnlyWithoutSettings) {
  const SettingsCase cases[] = {
      {"no file", SettingsCase::kNoFile, "", true, "", "酷狗盘符=\r\n"},
      {"stored letter", SettingsCase::kFile, "[酷狗]\r\n酷狗盘符=D\r\n", false, "D", "酷狗盘符=D\r\n"},
      {"section without key", SettingsCase::kFile, "[酷狗]\r\nother=1\r\n", false, "", "酷狗盘符=\r\n"},
      {"folder of that name", SettingsCase::kDirectory, "", false, "", nullptr},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteFileA(settingsFile_.c_str());
    RemoveDirectoryA(settingsFile_.c_str());
    if (c.kind == SettingsCase::kFile) WriteSettingsFile(c.content);
    if (c.kind == SettingsCase::kDirectory) CreateDirectoryA(settingsFile_.c_str(), nullptr);
    warnings_.clear();

    ASSERT_TRUE(CreateMainWindow());
    ASSERT_EQ(warnings_.size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_EQ(warnings_[0].text, "使用前请务必设置好酷狗盘符！不懂看帮助！");
      EXPECT_EQ(warnings_[0].caption, "重要提示：");
      EXPECT_FALSE(warnings_[0].mainWindowVisible);
    }
    EXPECT_EQ(main_->fields().Read(Field::DriveLetter), c.field);
    if (c.fileAfter) {
      std::string file = ReadSettingsFile();
      EXPECT_NE(file.find("[酷狗]"), std::string::npos) << file;
      EXPECT_NE(file.find(c.fileAfter), std::string::npos) << file;
    } else {
      EXPECT_NE(GetFileAttributesA(settingsFile_.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    }
    main_.reset();
    Pump();
  }
  RemoveDirectoryA(settingsFile_.c_str());
}

TEST_F(ShellTest, TypingAndClearingTheLetterRewritesTheFileAndAFailedWriteIsSilent) {
  WriteSettingsFile("[酷狗]\r\n酷狗盘符=\r\n");
  ASSERT_TRUE(CreateMainWindow());
  HWND letter = main_->control(Control::DriveLetter);
  SendMessageA(letter, WM_CHAR, 'F', 0);
  EXPECT_NE(ReadSettingsFile().find("酷狗盘符=F\r\n"), std::string::npos);
  SendMessageA(letter, WM_CHAR, VK_BACK, 0);
  EXPECT_NE(ReadSettingsFile().find("酷狗盘符=\r\n"), std::string::npos);

  // A settings file that cannot be written: the field keeps working.
  main_.reset();
  Pump();
  DeleteFileA(settingsFile_.c_str());
  settingsFile_ = folder_ + "missing\\vazada.ini";
  ASSERT_TRUE(CreateMainWindow());
  SendMessageA(main_->control(Control::DriveLetter), WM_CHAR, 'G', 0);
  EXPECT_EQ(main_->fields().Read(Field::DriveLetter), "G");
}

// The settings file cannot be created (as C:\vazada.ini for a user without the right to write
// into C:\): the first start warns and keeps the settings in the fallback file, and the next
// start shows the letter typed, without a warning.
TEST_F(ShellTest, SettingsTheFileRefusesSurviveInTheFallback) {
  tempFolder_.MakeFolder("appdata");
  settingsFile_ = folder_ + "missing\\vazada.ini";
  fallbackFile_ = folder_ + "appdata\\Tonvia\\vazada.ini";
  ASSERT_TRUE(CreateMainWindow());
  EXPECT_EQ(warnings_.size(), 1u);
  SendMessageA(main_->control(Control::DriveLetter), WM_CHAR, 'F', 0);
  main_.reset();
  Pump();
  EXPECT_TRUE(tempFolder_.Exists("appdata\\Tonvia\\vazada.ini"));
  EXPECT_FALSE(tempFolder_.Exists("missing"));

  warnings_.clear();
  ASSERT_TRUE(CreateMainWindow());
  EXPECT_EQ(warnings_.size(), 0u);
  EXPECT_EQ(main_->fields().Read(Field::DriveLetter), "F");
}

bool TimerTickPending(HWND window) {
  MSG msg;
  return PeekMessageA(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE) != FALSE;
}

// Waits until the window has a timer tick queued, leaving it queued; false only if none comes
// within a limit far beyond any period used here.
bool WaitForTick(HWND window) {
  for (int waited = 0; waited < 20000; waited += 10) {
    MSG msg;
    if (PeekMessageA(&msg, window, WM_TIMER, WM_TIMER, PM_NOREMOVE)) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_TIMER);
  }
  return false;
}

TEST_F(ShellTest, StartStopStartEmptiesTheCacheFolderEachTimeAndSwitchesTheTimer) {
  WriteSettingsFile("[酷狗]\r\n酷狗盘符=E\r\n");
  ASSERT_TRUE(CreateMainWindow());
  // The cache folder is the drive letter followed by the suffix; point it at a folder of the test.
  std::string cache = folder_ + "cache\\";
  CreateDirectoryA(cache.c_str(), nullptr);
  main_->fields().Write(Field::DriveLetter, folder_.substr(0, 1));
  main_->fields().Write(Field::LyricFolderSuffix, cache.substr(1));
  auto putLyric = [&] { std::ofstream(cache + "a - b(c).krc") << "x"; };
  auto lyricExists = [&] { return GetFileAttributesA((cache + "a - b(c).krc").c_str()) != INVALID_FILE_ATTRIBUTES; };
  HWND start = main_->control(Control::StartButton);
  HWND stop = main_->control(Control::StopButton);

  putLyric();
  SendMessageA(start, BM_CLICK, 0, 0);
  EXPECT_EQ(main_->TimerPeriod(), 1000);
  EXPECT_FALSE(IsWindowEnabled(start));
  EXPECT_FALSE(lyricExists());

  SendMessageA(stop, BM_CLICK, 0, 0);
  EXPECT_EQ(main_->TimerPeriod(), 0);
  EXPECT_TRUE(IsWindowEnabled(start));
  SendMessageA(stop, BM_CLICK, 0, 0);  // stop while stopped changes nothing
  EXPECT_EQ(main_->TimerPeriod(), 0);
  EXPECT_TRUE(IsWindowEnabled(start));
  EXPECT_TRUE(IsWindowEnabled(stop));

  putLyric();
  SendMessageA(start, BM_CLICK, 0, 0);
  EXPECT_EQ(main_->TimerPeriod(), 1000);
  EXPECT_FALSE(lyricExists());
  RemoveDirectoryA(cache.c_str());
}

// Whether a tick is due or the timer exists is asked of the window itself, so nothing here
// depends on when ticks arrive: a restart drops the queued tick, KillTimer fails once the
// timer is gone.
TEST(DetectionTimerTest, PeriodRules) {
  HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  {
    DetectionTimer timer(window);
    timer.SetPeriod(20);
    EXPECT_EQ(timer.Period(), 20);
    ASSERT_TRUE(WaitForTick(window));
    timer.SetPeriod(20);  // same period: the due tick is not thrown away by a restart
    EXPECT_TRUE(TimerTickPending(window));

    ASSERT_TRUE(WaitForTick(window));
    timer.SetPeriod(60000);  // a different period restarts the timer: nothing is due yet
    EXPECT_EQ(timer.Period(), 60000);
    EXPECT_FALSE(TimerTickPending(window));

    timer.SetPeriod(-5);  // stops it
    EXPECT_EQ(timer.Period(), 0);
    EXPECT_FALSE(KillTimer(window, kDetectionTimerId));

    timer.SetPeriod(20);
  }
  // Gone with its object.
  EXPECT_FALSE(KillTimer(window, kDetectionTimerId));
  DestroyWindow(window);
}

void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
  ADD_FAILURE() << "message loop still running";
  for (const char* windowClass : {"TonviaMainWindow", "TonviaTutorialWindow"}) {
    if (HWND top = ThreadWindowOfClass(windowClass)) DestroyWindow(top);
  }
}

// Runs the loop with a watchdog, so a fault ends the test instead of hanging it.
void RunLoopWithWatchdog(const OpenWindows& windows, int milliseconds) {
  UINT_PTR watchdog = SetTimer(nullptr, 0, static_cast<UINT>(milliseconds), Watchdog);
  RunMessageLoop(windows);
  KillTimer(nullptr, watchdog);
}

TEST_F(ShellTest, EscapeFromAnyControlClosesTheMainWindowAndEndsTheLoop) {
  WriteSettingsFile("[酷狗]\r\n酷狗盘符=E\r\n");
  // Out-of-view fields can hold the focus; the page field's box handles its keys on a thread of
  // its own.
  for (Control focused : {Control::KeySuffixMarker, Control::PageText}) {
    SCOPED_TRACE(RowOf(focused).name);
    ASSERT_TRUE(CreateMainWindow());
    main_->Show();
    HWND box = main_->control(focused);
    SetFocus(box);
    PostMessageA(box, WM_KEYDOWN, VK_ESCAPE, 0);
    RunLoopWithWatchdog(windows_, 20000);
    EXPECT_EQ(main_->hwnd(), nullptr);
    EXPECT_FALSE(windows_.Any());
    // The loop ended on the last window closing; the quit request it left is not the next
    // case's.
    MSG quit;
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }
}

TEST_F(ShellTest, TutorialButtonOpensOneCentredWindowAndBringsItForward) {
  WriteSettingsFile("[酷狗]\r\n酷狗盘符=E\r\n");
  ASSERT_TRUE(CreateMainWindow());
  main_->Show();
  SendMessageA(main_->control(Control::TutorialButton), BM_CLICK, 0, 0);
  HWND tutorial = tutorial_->hwnd();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(WindowText(tutorial), "设置教程");
  EXPECT_EQ(GetWindow(tutorial, GW_OWNER), nullptr);
  ExpectCentredWithOuterSize(tutorial, 587, 473);
  LONG style = GetWindowLongA(tutorial, GWL_STYLE);
  EXPECT_FALSE(style & (WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(GetWindowLongA(tutorial, GWL_EXSTYLE) & WS_EX_APPWINDOW);

  RECT box;
  GetWindowRect(tutorial_->pictureBox(), &box);
  MapWindowPoints(HWND_DESKTOP, tutorial, reinterpret_cast<POINT*>(&box), 2);
  EXPECT_EQ(box.left, -2);
  EXPECT_EQ(box.top, -8);
  EXPECT_EQ(box.right - box.left, 608);
  EXPECT_EQ(box.bottom - box.top, 456);
  BITMAP picture = {};
  ASSERT_TRUE(GetObjectA(tutorial_->picture(), sizeof(picture), &picture));
  EXPECT_EQ(picture.bmWidth, 584);
  EXPECT_EQ(picture.bmHeight, 446);

  // A second press while it is minimised restores the same window; no second one is made.
  ShowWindow(tutorial, SW_MINIMIZE);
  SendMessageA(main_->control(Control::TutorialButton), BM_CLICK, 0, 0);
  EXPECT_EQ(tutorial_->hwnd(), tutorial);
  EXPECT_FALSE(IsIconic(tutorial));
  EXPECT_EQ(CountThreadWindowsOfClass("TonviaTutorialWindow"), 1);

  // Esc closes it; the next press makes it afresh.
  PostMessageA(tutorial, WM_KEYDOWN, VK_ESCAPE, 0);
  Pump();
  EXPECT_FALSE(IsWindow(tutorial));
  SendMessageA(main_->control(Control::TutorialButton), BM_CLICK, 0, 0);
  EXPECT_NE(tutorial_->hwnd(), nullptr);
}

HWND gTutorial;
bool gTutorialOpenAfterMainClosed;

// Once the main window is gone, notes whether the tutorial window is still there and closes it.
void CALLBACK CloseTutorialAfterMain(HWND, UINT, UINT_PTR id, DWORD) {
  if (ThreadWindowOfClass("TonviaMainWindow")) return;
  KillTimer(nullptr, id);
  gTutorialOpenAfterMainClosed = IsWindow(gTutorial);
  PostMessageA(gTutorial, WM_CLOSE, 0, 0);
}

TEST_F(ShellTest, ClosingTheMainWindowKeepsTheLoopRunningUntilTheTutorialCloses) {
  WriteSettingsFile("[酷狗]\r\n酷狗盘符=E\r\n");
  ASSERT_TRUE(CreateMainWindow());
  main_->Show();
  SendMessageA(main_->control(Control::TutorialButton), BM_CLICK, 0, 0);
  ASSERT_NE(tutorial_->hwnd(), nullptr);

  gTutorial = tutorial_->hwnd();
  gTutorialOpenAfterMainClosed = false;
  PostMessageA(main_->hwnd(), WM_CLOSE, 0, 0);
  SetTimer(nullptr, 0, 200, CloseTutorialAfterMain);
  RunLoopWithWatchdog(windows_, 20000);
  EXPECT_TRUE(gTutorialOpenAfterMainClosed);
  EXPECT_EQ(main_->hwnd(), nullptr);
  EXPECT_EQ(tutorial_->hwnd(), nullptr);
}

}  // namespace
}  // namespace tonvia

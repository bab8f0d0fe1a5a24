// The keyboard on the main window: Tab order, Enter and Space on buttons, Enter in the
// several-line boxes, the shift of the current song with Ctrl. Key presses are posted to the
// focused control and delivered the way the message loop delivers them.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/tests/shell_fixture.h"
#include "key/key_format.h"

namespace tonvia {
namespace {

class KeyboardTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    WriteSettingsFile("[酷狗]\r\n酷狗盘符=E\r\n");
    ASSERT_TRUE(CreateMainWindow());
    main_->Show();
  }

  // Presses and releases a key in the focused control (or the window), then delivers it.
  void Press(UINT key, bool shift = false) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    HWND target = GetFocus() ? GetFocus() : main_->hwnd();
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageA(target, WM_KEYDOWN, key, scan | 1);
    PostMessageA(target, WM_KEYUP, key, scan | 1 | (3u << 30));
    if (GetWindowThreadProcessId(target, nullptr) != GetCurrentThreadId()) {
      // The page field handles its keys on its own thread. Work handed to that thread (a read)
      // runs after the messages queued there before it: the first read waits for the keys, the
      // second for the characters they made. This thread handles what they send it meanwhile.
      main_->fields().Read(Field::PageText);
      main_->fields().Read(Field::PageText);
    }
    Pump();
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }

  void PressWithCtrl(UINT key) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    Press(key);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
  }
};

TEST_F(KeyboardTest, TabVisitsTheVisibleControlsInReadingOrderThenTheOutOfViewFields) {
  const Control order[] = {
      Control::DriveLetter,      Control::StartButton,     Control::StopButton,
      Control::TutorialButton,   Control::TitleLeftMarker, Control::TitleRightMarker,
      Control::TitleFallbackRightMarker, Control::LyricFolderSuffix, Control::SpareRightText,
      Control::FullName,         Control::KeySuffixMarker, Control::KeyPrefixMarker,
      Control::PageText};
  SetFocus(main_->hwnd());
  for (Control expected : order) {
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), main_->control(expected)) << static_cast<int>(expected);
  }
  Press(VK_TAB);
  EXPECT_EQ(GetFocus(), main_->control(Control::DriveLetter)) << "Tab wraps around";
  Press(VK_TAB, true);
  EXPECT_EQ(GetFocus(), main_->control(Control::PageText)) << "Shift+Tab goes back";
  Press(VK_TAB, true);
  EXPECT_EQ(GetFocus(), main_->control(Control::KeyPrefixMarker));

  // A disabled control is passed over: Start while detection runs.
  main_->Start();
  SetFocus(main_->control(Control::DriveLetter));
  Press(VK_TAB);
  EXPECT_EQ(GetFocus(), main_->control(Control::StopButton));
  main_->Stop();
}

TEST_F(KeyboardTest, EnterPressesNoButtonEvenAFocusedOneAndSpaceDoes) {
  for (Control button : {Control::StartButton, Control::TutorialButton, Control::StopButton}) {
    SetFocus(main_->control(button));
    Press(VK_RETURN);
  }
  EXPECT_EQ(main_->TimerPeriod(), 0) << "Enter pressed Start";
  EXPECT_EQ(tutorial_->hwnd(), nullptr) << "Enter pressed the tutorial button";
  EXPECT_FALSE(GetWindowLongA(main_->control(Control::StartButton), GWL_STYLE) & BS_DEFPUSHBUTTON);

  SetFocus(main_->control(Control::StartButton));
  Press(VK_SPACE);
  EXPECT_EQ(main_->TimerPeriod(), MainWindow::kDetectionPeriod) << "Space on Start";
  EXPECT_FALSE(IsWindowEnabled(main_->control(Control::StartButton)));
  main_->Stop();
}

TEST_F(KeyboardTest, EnterStartsANewLineInTheSeveralLineBoxesOnly) {
  struct Case {
    Field field;
    Control box;
    const char* after;
  };
  for (const Case& c : {Case{Field::Results, Control::Results, "ab\r\n"},
                        Case{Field::PageText, Control::PageText, "ab\r\n"},
                        Case{Field::TitleLeftMarker, Control::TitleLeftMarker, "ab"}}) {
    SCOPED_TRACE(RowOf(c.box).name);
    main_->fields().Write(c.field, "ab");
    HWND box = main_->control(c.box);
    SetFocus(box);
    SendMessageA(box, EM_SETSEL, 2, 2);
    Press(VK_RETURN);
    EXPECT_EQ(main_->fields().Read(c.field), c.after);
  }
}

TEST_F(KeyboardTest, CtrlUpDownAndZeroShiftTheCurrentSongFromAnyControlAndItIsKeptForTheSong) {
  const Text notice = main_->fields().Read(Field::Results);
  SetFocus(main_->control(Control::DriveLetter));
  PressWithCtrl(VK_UP);
  EXPECT_EQ(main_->fields().Read(Field::Results), notice) << "no song yet: nothing to shift";

  const Text found = "\r\n\r\n《晴天》 基调：G大调 ";
  main_->presentedSong().PresentHandlingMessages(main_->fields(), "晴天", found);
  EXPECT_EQ(main_->fields().Read(Field::Results), found);
  struct Step {
    Control focus;
    UINT key;
    int shift;  // after the key
  };
  for (const Step& step : {Step{Control::DriveLetter, VK_UP, 1}, Step{Control::Results, VK_UP, 2},
                           Step{Control::StartButton, VK_DOWN, 1},
                           Step{Control::KeyPrefixMarker, VK_DOWN, 0},
                           Step{Control::TutorialButton, VK_DOWN, -1},
                           Step{Control::Results, '0', 0}, Step{Control::Results, VK_DOWN, -1}}) {
    SCOPED_TRACE(RowOf(step.focus).name);
    SetFocus(main_->control(step.focus));
    PressWithCtrl(step.key);
    EXPECT_EQ(main_->fields().Read(Field::Results), ShiftBlock(found, step.shift) + found);
  }
  EXPECT_EQ(main_->fields().Read(Field::DriveLetter), "E") << "the keys reached no box";

  // Another song starts at its own shift, and the first one comes back at the shift it had.
  main_->presentedSong().PresentHandlingMessages(main_->fields(), "别的歌", "基调：C大调");
  EXPECT_EQ(main_->fields().Read(Field::Results), "基调：C大调");
  for (int i = 0; i < 14; ++i) PressWithCtrl(VK_UP);
  EXPECT_EQ(main_->fields().Read(Field::Results), ShiftBlock("基调：C大调", 12) + "基调：C大调")
      << "at most twelve semitones";
  main_->presentedSong().PresentHandlingMessages(main_->fields(), "晴天", found);
  EXPECT_EQ(main_->fields().Read(Field::Results), ShiftBlock(found, -1) + found);
}

}  // namespace
}  // namespace tonvia

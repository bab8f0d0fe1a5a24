// The keyboard on the main window: Tab order, Enter and Space on buttons, Enter in the
// several-line boxes. Key presses are posted to the
// focused control and delivered the way the message loop delivers them.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/tests/shell_fixture.h"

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
    Pump();
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }
};

TEST_F(KeyboardTest, TabVisitsTheVisibleControlsInReadingOrderThenTheOutOfViewFields) {
  const Control order[] = {Control::编辑框1, Control::开始,      Control::按钮1,
                           Control::按钮2,   Control::歌左边,    Control::歌右边,
                           Control::歌右边内容2, Control::编辑框6, Control::歌右边内容3,
                           Control::全名,    Control::编辑框4,   Control::编辑框3,
                           Control::编辑框5};
  SetFocus(main_->hwnd());
  for (Control expected : order) {
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), main_->control(expected)) << static_cast<int>(expected);
  }
  Press(VK_TAB);
  EXPECT_EQ(GetFocus(), main_->control(Control::编辑框1)) << "Tab wraps around";
  Press(VK_TAB, true);
  EXPECT_EQ(GetFocus(), main_->control(Control::编辑框5)) << "Shift+Tab goes back";
  Press(VK_TAB, true);
  EXPECT_EQ(GetFocus(), main_->control(Control::编辑框3));

  // A disabled control is passed over: Start while detection runs.
  main_->Start();
  SetFocus(main_->control(Control::编辑框1));
  Press(VK_TAB);
  EXPECT_EQ(GetFocus(), main_->control(Control::按钮1));
  main_->Stop();
}

TEST_F(KeyboardTest, EnterPressesNoButtonEvenAFocusedOneAndSpaceDoes) {
  for (Control button : {Control::开始, Control::按钮2, Control::按钮1}) {
    SetFocus(main_->control(button));
    Press(VK_RETURN);
  }
  EXPECT_EQ(main_->TimerPeriod(), 0) << "Enter pressed Start";
  EXPECT_EQ(tutorial_->hwnd(), nullptr) << "Enter pressed the tutorial button";
  EXPECT_FALSE(GetWindowLongA(main_->control(Control::开始), GWL_STYLE) & BS_DEFPUSHBUTTON);

  SetFocus(main_->control(Control::开始));
  Press(VK_SPACE);
  EXPECT_EQ(main_->TimerPeriod(), MainWindow::kDetectionPeriod) << "Space on Start";
  EXPECT_FALSE(IsWindowEnabled(main_->control(Control::开始)));
  main_->Stop();
}

TEST_F(KeyboardTest, EnterStartsANewLineInTheSeveralLineBoxesOnly) {
  struct Case {
    Field field;
    Control box;
    const char* after;
  };
  for (const Case& c : {Case{Field::Results, Control::编辑框2, "ab\r\n"},
                        Case{Field::PageText, Control::编辑框5, "ab\r\n"},
                        Case{Field::TitleLeftMarker, Control::歌左边, "ab"}}) {
    SCOPED_TRACE(InfoOf(c.field).controlName);
    main_->fields().Write(c.field, "ab");
    HWND box = main_->control(c.box);
    SetFocus(box);
    SendMessageA(box, EM_SETSEL, 2, 2);
    Press(VK_RETURN);
    EXPECT_EQ(main_->fields().Read(c.field), c.after);
  }
}

}  // namespace
}  // namespace tonvia

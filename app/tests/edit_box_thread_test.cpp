// An edit box on a thread of its own: made there as a child of the caller's window, its work
// done there, and the caller's window answering all the while.
#include "app/edit_box_thread.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_window.h"

namespace tonvia {
namespace {

LRESULT CALLBACK AnsweringWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) return 42;
  return DefWindowProcA(window, message, wParam, lParam);
}

class EditBoxThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = test_support::CreateTestWindow("EditBoxThreadTestWindow", AnsweringWindowProc, nullptr);
    ASSERT_NE(root_, nullptr);
  }
  void TearDown() override { DestroyWindow(root_); }

  HWND root_ = nullptr;
};

TEST_F(EditBoxThreadTest, TheBoxAndItsWorkLiveOnItsThreadWhileTheCallerAnswers) {
  EditBoxThread thread;
  const HWND root = root_;
  const HWND box = thread.StartHandlingMessages(root, [root] {
    return CreateWindowA("EDIT", "", WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL, 10, 20, 100, 50,
                         root, reinterpret_cast<HMENU>(7), GetModuleHandleA(nullptr), nullptr);
  });
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(GetParent(box), root_);
  EXPECT_EQ(GetDlgCtrlID(box), 7);
  const DWORD boxThread = GetWindowThreadProcessId(box, nullptr);
  EXPECT_NE(boxThread, GetCurrentThreadId());

  // A page on one line, longer than the box ever wraps at once.
  const std::string page = "<p>" + std::string(300000, 'x') + "</p>中文";
  DWORD workThread = 0;
  LRESULT answer = 0;
  std::string back;
  thread.RunHandlingMessages([&] {
    workThread = GetCurrentThreadId();
    SendMessageA(box, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextA(box, page.c_str());
    // Answered only if the caller handles its messages while it waits for this work.
    SendMessageTimeoutA(root, WM_APP, 0, 0, SMTO_NORMAL, 10000,
                        reinterpret_cast<DWORD_PTR*>(&answer));
    back.resize(page.size() + 1);
    back.resize(static_cast<size_t>(GetWindowTextA(box, back.data(), static_cast<int>(back.size()))));
  });
  EXPECT_EQ(workThread, boxThread);
  EXPECT_EQ(answer, 42) << "the caller did not answer while the box's thread worked";
  EXPECT_EQ(back, page);
  EXPECT_FALSE(thread.Busy());
}

// A parent that ends its box's thread's box as it goes, as the program's window does; notes
// whether the box was still taking its text then.
struct GoingParent {
  EditBoxThread* thread = nullptr;
  bool boxBusyWhenParentWent = false;
};

LRESULT CALLBACK GoingParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    auto* parent = reinterpret_cast<GoingParent*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    parent->boxBusyWhenParentWent = parent->thread->Busy();
    parent->thread->DestroyBox();
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND windowToDestroy = nullptr;
void CALLBACK DestroyWindowOnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  DestroyWindow(windowToDestroy);
}

// The parent goes while its box takes a text of megabytes (the window closed during a large
// page): the box takes it whole and goes afterwards, on its own thread. Destroyed from the
// parent's thread instead, the box went from within its taking of the text, at the change notice
// it sends its parent, and went on with its state freed (a crash).
TEST_F(EditBoxThreadTest, TheParentGoingWhileTheBoxTakesALongTextWaitsForIt) {
  GoingParent going;
  const HWND root = test_support::CreateTestWindow("EditBoxGoingParent", GoingParentProc, nullptr);
  ASSERT_NE(root, nullptr);
  SetWindowLongPtrA(root, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&going));
  EditBoxThread thread;
  going.thread = &thread;
  const HWND box = thread.StartHandlingMessages(root, [root] {
    return CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL, 0, 0,
                         100, 50, root, nullptr, GetModuleHandleA(nullptr), nullptr);
  });
  ASSERT_NE(box, nullptr);

  std::string page;
  for (int line = 0; line < 4096; ++line) page += "<p>" + std::string(1017, 'x') + "</p>\r\n";
  windowToDestroy = root;
  SetTimer(nullptr, 0, 50, DestroyWindowOnTimer);
  int taken = 0;
  thread.RunHandlingMessages([&] {
    SendMessageA(box, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextA(box, page.c_str());
    taken = GetWindowTextLengthA(box);
  });
  EXPECT_TRUE(going.boxBusyWhenParentWent) << "the parent went only after the box took its text";
  EXPECT_EQ(taken, static_cast<int>(page.size()));
  DestroyWindow(root);  // gone already, unless the timer came too late
  EXPECT_FALSE(IsWindow(box));
}

TEST_F(EditBoxThreadTest, ABoxThatCannotBeMadeGivesNull) {
  EditBoxThread thread;
  EXPECT_EQ(thread.StartHandlingMessages(root_, [] { return HWND(nullptr); }), nullptr);
}

}  // namespace
}  // namespace tonvia

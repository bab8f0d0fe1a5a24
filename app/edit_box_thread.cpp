#include "app/edit_box_thread.h"

#include "app/keyboard.h"
#include "app/open_windows.h"
#include "app/window_ids.h"
#include "win/message_pump.h"

namespace tonvia {

EditBoxThread::~EditBoxThread() {
  if (!thread_.Valid()) return;
  PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
  // Messages are handled meanwhile: a box still there goes with its thread and tells its parent.
  WaitHandlingMessagesToEnd(thread_.get());
}

HWND EditBoxThread::StartHandlingMessages(HWND root, std::function<HWND()> create) {
  root_ = root;
  create_ = std::move(create);
  started_.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  if (!started_.Valid()) return nullptr;
  thread_.Reset(CreateThread(nullptr, 0, Loop, this, 0, &threadId_));
  if (!thread_.Valid()) return nullptr;
  WaitHandlingMessagesToEnd(started_.get());
  return box_;
}

bool EditBoxThread::HandOver(const WorkRequest& request) const {
  return request.done && PostThreadMessageA(threadId_, kEditBoxWorkMessage, 0,
                                            reinterpret_cast<LPARAM>(&request));
}

void EditBoxThread::RunHandlingMessages(const std::function<void()>& work) {
  const KernelHandle done(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  const WorkRequest request{&work, done.get()};
  if (!HandOver(request)) return;
  ++waiting_;
  WaitHandlingMessagesToEnd(done.get());
  --waiting_;
}

void EditBoxThread::DestroyBox() {
  if (!box_) return;
  const std::function<void()> destroy = [this] { DestroyWindow(box_); };
  const KernelHandle done(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  const WorkRequest request{&destroy, done.get()};
  if (!HandOver(request)) return;
  WaitAnsweringSentMessages(done.get());
  box_ = nullptr;
}

// The box's thread: makes the box, then handles its messages and the work handed over until it
// is told to quit.
DWORD WINAPI EditBoxThread::Loop(void* param) {
  auto* self = static_cast<EditBoxThread*>(param);
  MSG msg;
  // The thread's queue exists before Start returns, so work can be posted to it at once.
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  self->box_ = self->create_();
  const bool made = self->box_ != nullptr;
  SetEvent(self->started_.get());
  if (!made) return 0;

  OpenWindows root;
  root.Opened(self->root_);
  ScopedMessagePretranslation keyboard(
      [&root](const MSG& message) { return PretranslateKeyboard(message, root); });
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (!msg.hwnd && msg.message == kEditBoxWorkMessage) {
      const auto* request = reinterpret_cast<const WorkRequest*>(msg.lParam);
      (*request->work)();
      SetEvent(request->done);
    } else {
      HandleMessage(msg);
    }
  }
  return 0;
}

}  // namespace tonvia

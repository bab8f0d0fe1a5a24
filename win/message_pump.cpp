#include "win/message_pump.h"

#include <utility>

#include "win/kernel_handle.h"

namespace tonvia {
namespace {

// Each thread that handles messages has its own: the window thread's serves its message loop and
// every wait nested in it; the page field's thread has one of its own.
MessagePretranslation& InstalledPretranslation() {
  thread_local MessagePretranslation pretranslation;
  return pretranslation;
}

DWORD WINAPI RunWork(void* work) {
  (*static_cast<const std::function<void()>*>(work))();
  return 0;
}

}  // namespace

ScopedMessagePretranslation::ScopedMessagePretranslation(MessagePretranslation pretranslation)
    : previous_(std::exchange(InstalledPretranslation(), std::move(pretranslation))) {}

ScopedMessagePretranslation::~ScopedMessagePretranslation() {
  InstalledPretranslation() = std::move(previous_);
}

void HandleMessage(const MSG& message) {
  // A copy: a handler run by the dispatch may install another pre-translation.
  const MessagePretranslation pretranslation = InstalledPretranslation();
  if (pretranslation && pretranslation(message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

bool WaitHandlingMessages(HANDLE object) {
  for (;;) {
    // MWMO_INPUTAVAILABLE: also wake for messages that were already in the queue when a nested
    // handler last looked at it.
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(1, &object, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke == WAIT_FAILED) return WaitForSingleObject(object, INFINITE) == WAIT_OBJECT_0;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return false;
      }
      HandleMessage(message);
      // What was awaited is taken at once, not after everything queued meanwhile.
      if (WaitForSingleObject(object, 0) == WAIT_OBJECT_0) return true;
    }
  }
}

bool WaitHandlingMessagesToEnd(HANDLE object) {
  if (WaitHandlingMessages(object)) return true;
  // Messages sent from other threads are still answered: the thread awaited may be sending one
  // (making a child window tells its parent) and would wait for the answer forever.
  while (MsgWaitForMultipleObjects(1, &object, FALSE, INFINITE, QS_SENDMESSAGE) ==
         WAIT_OBJECT_0 + 1) {
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  return false;
}

void RunAsideHandlingMessages(const std::function<void()>& work) {
  const KernelHandle thread(
      CreateThread(nullptr, 0, RunWork, const_cast<std::function<void()>*>(&work), 0, nullptr));
  if (!thread.Valid()) {
    work();
    return;
  }
  WaitHandlingMessagesToEnd(thread.get());
}

}  // namespace tonvia

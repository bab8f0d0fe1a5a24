#include "win/message_pump.h"

#include <utility>

#include "win/kernel_handle.h"

namespace tonvia {
namespace {

// Each thread that handles messages has its own: the window thread's serves its message loop and
// every wait nested in it; the page field's thread has one of its own. A thread's slot points to
// the pre-translation of its innermost ScopedMessagePretranslation, which owns it. A Win32 TLS
// slot rather than a thread_local: a thread_local with a destructor on a thread made with
// CreateThread has the C++ runtime run it from the thread's end through a key that the process's
// exit deletes, and a thread ending while the process exits then deadlocks the exit.
DWORD PretranslationSlot() {
  static const DWORD slot = TlsAlloc();
  return slot;
}

const MessagePretranslation* InstalledPretranslation() {
  return static_cast<const MessagePretranslation*>(TlsGetValue(PretranslationSlot()));
}

DWORD WINAPI RunWork(void* work) {
  (*static_cast<const std::function<void()>*>(work))();
  return 0;
}

}  // namespace

ScopedMessagePretranslation::ScopedMessagePretranslation(MessagePretranslation pretranslation)
    : pretranslation_(std::move(pretranslation)), previous_(InstalledPretranslation()) {
  TlsSetValue(PretranslationSlot(), &pretranslation_);
}

ScopedMessagePretranslation::~ScopedMessagePretranslation() {
  TlsSetValue(PretranslationSlot(), const_cast<MessagePretranslation*>(previous_));
}

void HandleMessage(const MSG& message) {
  // Its scope encloses this call, so a pre-translation that a handler installs meanwhile
  // leaves this one in place.
  const MessagePretranslation* pretranslation = InstalledPretranslation();
  if (pretranslation && *pretranslation && (*pretranslation)(message)) return;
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

void WaitAnsweringSentMessages(HANDLE object) {
  while (MsgWaitForMultipleObjects(1, &object, FALSE, INFINITE, QS_SENDMESSAGE) ==
         WAIT_OBJECT_0 + 1) {
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

bool WaitHandlingMessagesToEnd(HANDLE object) {
  if (WaitHandlingMessages(object)) return true;
  // Messages sent from other threads are still answered: the thread awaited may be sending one
  // (making a child window tells its parent) and would wait for the answer forever.
  WaitAnsweringSentMessages(object);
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

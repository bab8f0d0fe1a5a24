#include "lookup/message_pump.h"

#include <utility>

namespace tonvia {
namespace {

// Messages are handled on the one window thread only, so one installed pre-translation serves
// the message loop and every wait nested in it.
MessagePretranslation& InstalledPretranslation() {
  static MessagePretranslation pretranslation;
  return pretranslation;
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
      // A page that is complete is taken at once, not after everything queued meanwhile.
      if (WaitForSingleObject(object, 0) == WAIT_OBJECT_0) return true;
    }
  }
}

}  // namespace tonvia

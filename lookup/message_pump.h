// The window thread's message handling, shared by the message loop and by every wait that keeps
// the window answering while it waits (the page fetch): each message goes through one
// pre-translation (the keyboard rules) before it is translated and dispatched. Win32 only.
#pragma once

#include <windows.h>

#include <functional>

namespace tonvia {

// Sees a message before it is dispatched; true when it consumed the message.
using MessagePretranslation = std::function<bool(const MSG& message)>;

// Installs the pre-translation for the lifetime of this object and puts the previous one back
// afterwards. Without one, every message is dispatched as it is.
class ScopedMessagePretranslation {
 public:
  explicit ScopedMessagePretranslation(MessagePretranslation pretranslation);
  ScopedMessagePretranslation(const ScopedMessagePretranslation&) = delete;
  ScopedMessagePretranslation& operator=(const ScopedMessagePretranslation&) = delete;
  ~ScopedMessagePretranslation();

 private:
  MessagePretranslation previous_;
};

// Pre-translates one message, then translates and dispatches it unless it was consumed.
void HandleMessage(const MSG& message);

// Handles this thread's messages until object is signalled (true) or a quit request is taken
// from the queue (false; the request is posted again, so the message loop still ends).
bool WaitHandlingMessages(HANDLE object);

}  // namespace tonvia

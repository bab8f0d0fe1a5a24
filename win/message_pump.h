// A thread's message handling, shared by its message loop and by every wait that keeps its
// windows answering while it waits (the page fetch, the page field, the lookup's work on large
// pages): each message goes through the thread's pre-translation (the keyboard rules) before it
// is translated and dispatched. Win32 only.
#pragma once

#include <windows.h>

#include <functional>

namespace tonvia {

// Sees a message before it is dispatched; true when it consumed the message.
using MessagePretranslation = std::function<bool(const MSG& message)>;

// Installs this thread's pre-translation for the lifetime of this object and puts the previous
// one back afterwards. Without one, every message is dispatched as it is.
class ScopedMessagePretranslation {
 public:
  explicit ScopedMessagePretranslation(MessagePretranslation pretranslation);
  ScopedMessagePretranslation(const ScopedMessagePretranslation&) = delete;
  ScopedMessagePretranslation& operator=(const ScopedMessagePretranslation&) = delete;
  ~ScopedMessagePretranslation();

 private:
  MessagePretranslation pretranslation_;
  const MessagePretranslation* previous_;
};

// Pre-translates one message, then translates and dispatches it unless it was consumed.
void HandleMessage(const MSG& message);

// Handles this thread's messages until object is signalled (true) or a quit request is taken
// from the queue (false; the request is posted again, so the message loop still ends).
bool WaitHandlingMessages(HANDLE object);

// The same, for an object whose setting ends another thread's use of memory the caller lends
// it: when a quit request is taken, waits on, answering only messages sent from other threads,
// so the caller never returns while that thread still uses its memory. Returns as
// WaitHandlingMessages.
bool WaitHandlingMessagesToEnd(HANDLE object);

// Waits until object is signalled, answering only the messages sent from other threads
// meanwhile: nothing posted is dispatched, so no handler of this thread runs but for what
// another thread sends it (the thread awaited may be sending one).
void WaitAnsweringSentMessages(HANDLE object);

// Runs work on a thread of its own and handles this thread's messages until it is done, so the
// windows of this thread answer while work takes its time. Work runs here when no thread can
// be made.
void RunAsideHandlingMessages(const std::function<void()>& work);

}  // namespace tonvia

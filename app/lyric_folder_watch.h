// Instant detection: a change notification on the lyric cache folder makes the window run the
// detection pass a short settle time after the last change, instead of waiting for the next tick
// of the 1 s timer. The timer stays the fallback for everything the watch cannot see (a folder
// that does not exist yet, a drive that appears later, a lost notification).
//
// A thread of the watch's own waits for the folder's change notification and posts
// kLyricFolderChangedMessage to the window; the window thread answers with the one-shot settle
// timer kLyricSettleTimerId (both in app/window_ids.h), which every further change restarts. When it runs out while a lyric file is
// still open for writing, no pass runs: the change its writer makes on closing the file (or the
// next tick) starts the next one. So a file still being written is handled once, after its
// writer has closed it (a pass could not delete it before, and every later change would look it
// up again). Posting messages (rather than waiting on the handle in the message loop) reaches the
// window through any message pump, the page fetch's included.
#pragma once

#include <windows.h>

#include <atomic>

#include "app/window_ids.h"
#include "win/kernel_handle.h"
#include "text/text.h"

namespace tonvia {

class LyricFolderWatch {
 public:
  // Long enough for a writer's burst of writes to merge into one pass, short enough that the key
  // text is on screen well before the next tick would have come.
  static constexpr UINT kSettleMs = 40;

  explicit LyricFolderWatch(HWND window) : window_(window) {}
  LyricFolderWatch(const LyricFolderWatch&) = delete;
  LyricFolderWatch& operator=(const LyricFolderWatch&) = delete;
  ~LyricFolderWatch() { Release(); }

  // Watches folder, whose lyric files lyricPattern matches, from now on. Keeps a live watch on
  // the same folder; otherwise releases the old one and arms a new one. A folder that cannot be
  // watched (missing, not a folder) leaves the watch unarmed until a later call succeeds.
  void Watch(const Text& folder, const Text& lyricPattern);
  // Stops watching and forgets a pending settle; changes the old watch posted are ignored.
  void Release();
  bool Armed() const { return thread_.Valid() && !ended_; }

  // The window's part, on the window thread: a change restarts the settle timer; the settle
  // timer's end answers true when the detection pass should run now, false when there is
  // nothing to do or a lyric file is still open for writing.
  void Changed(WPARAM generation);
  bool Settled();

 private:
  static DWORD WINAPI Run(void* self);

  HWND window_;
  Text folder_;
  Text lyricPattern_;
  HANDLE change_ = INVALID_HANDLE_VALUE;  // the folder's change notification
  KernelHandle quit_;                     // tells the thread to end
  KernelHandle thread_;
  std::atomic<bool> ended_{false};        // the thread ended on its own (notification failed)
  WPARAM generation_ = 0;                // which watch a posted change came from
  bool settling_ = false;
};

}  // namespace tonvia

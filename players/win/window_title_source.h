// The song the known music players are playing, read from their top-level windows' titles
// (players/player_table.h). Win32 only.
//
// While started, the source hears of every window title change at once through a WinEvent hook
// (name changes, out of context): the events arrive as messages of the thread that started it,
// so that thread must handle its messages, and the callback runs on it. Poll() reads every
// known player's window anew; the caller runs it from its timer as the fallback for a change
// that no event announced, and once after Start() for the songs playing already.
//
// Each window is followed on its own: the callback runs once when a window's title names
// another song than the one reported for it last, never for a marquee moving on, the player's
// name alone or an empty title.
#pragma once

#include <windows.h>

#include <functional>
#include <map>

#include "players/player_song.h"
#include "players/player_table.h"
#include "players/title_watch.h"
#include "players/win/win_event_hook.h"

namespace tonvia {

class WindowTitleSource {
 public:
  // Called with the player and the song its window's title names now, in code page 936. It may
  // stop the source, and it may handle messages (an event arriving meanwhile is handled then).
  using Callback = std::function<void(const PlayerRow& player, const PlayerSong& song)>;

  explicit WindowTitleSource(Callback onSong);
  WindowTitleSource(const WindowTitleSource&) = delete;
  WindowTitleSource& operator=(const WindowTitleSource&) = delete;
  ~WindowTitleSource();

  // Starts following the players' windows on the calling thread. True when the title-change
  // events were hooked; without them (false) only Poll() finds changes. Starting a started
  // source changes nothing.
  bool Start();
  // Unhooks the events and forgets every window; no callback runs after it. Call it on the
  // thread that started the source.
  void Stop();
  bool Running() const { return running_; }

  // Reads the title of every known player's window and calls back for each that names another
  // song. Does nothing while stopped.
  void Poll();

 private:
  static void CALLBACK OnWinEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                                  LONG child, DWORD thread, DWORD time);
  // Reads window's title and calls back when it names another song.
  void Examine(HWND window, const PlayerRow& player);

  Callback onSong_;
  bool running_ = false;
  WinEventHook hook_;
  std::map<HWND, TitleWatch> watches_;
};

}  // namespace tonvia

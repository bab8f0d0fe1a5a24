// The main window: the visible controls, the out-of-view parameter fields, the timer 时钟1 and
// the handlers wired to them (drive-letter save, Start, Stop, tutorial, detection tick).
#pragma once

#include <windows.h>

#include <optional>

#include "app/base_window.h"
#include "app/book_window.h"
#include "app/detection_timer.h"
#include "app/edit_box_thread.h"
#include "win/gdi_font.h"
#include "app/lyric_folder_watch.h"
#include "app/main_window_layout.h"
#include "app/menus.h"
#include "app/my_key_dialog.h"
#include "app/open_windows.h"
#include "app/presented_song.h"
#include "app/program_book.h"
#include "app/shell_settings.h"
#include "app/shift_memory.h"
#include "app/tutorial_window.h"
#include "app/window_field_store.h"
#include "players/title_song_detection.h"
#include "players/win/window_title_source.h"
#include "tick/tick.h"
#include "win/settings.h"

namespace tonvia {

class MainWindow : public BaseWindow<MainWindow> {
 public:
  static constexpr int kWidth = 449;
  static constexpr int kHeight = 314;
  static constexpr int kDetectionPeriod = 1000;

  MainWindow(const ShellSettings& settings, OpenWindows& windows, TutorialWindow& tutorial);
  ~MainWindow();

  // Creates the window and all its controls, still hidden, then runs the creation handler
  // (skin, missing-settings warning, drive letter). False when the window cannot be made.
  bool Create();
  // Shows and activates the window.
  void Show();

  HWND control(Control control) const;
  WindowFieldStore& fields() { return fields_; }
  PresentedSong& presentedSong() { return song_; }
  ProgramBook& book() { return book_; }
  const MenuCommands& menus() const { return menus_; }
  int TimerPeriod() const { return timer_ ? timer_->Period() : 0; }

  // The button handlers.
  void Start();
  void Stop();

 private:
  friend class BaseWindow<MainWindow>;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void RunCreationHandler();
  void OnCommand(int id, int code);
  // Runs one tick of the steps; a nested one may run inside its waits.
  void TickHandlingMessages();
  // Shows the results of the song with this title once more, as they are now (a key of the
  // singer's own saved, the shift changed), in the results box and the now-playing file: from
  // the page already fetched when no tick is running and the title field names it, else, when it
  // is the song the box shows, the results the box last showed for it, with its shift now.
  void PresentAgainHandlingMessages(const Text& title);
  Text CurrentSong() const;
  void FollowLyricFolder();
  // The window-title source's callback: keeps the song for a tick and asks for one at once.
  void OnTitleSong(const PlayerSong& song);
  HBRUSH ColourControl(HDC dc, HWND control, UINT message);

  ShellSettings shell_;
  Settings settings_;
  ProgramBook book_;
  ShiftMemory shifts_;  // in the book, and for the run
  PresentedSong song_;  // what the key steps present
  TitleSongInbox titleSongs_;  // what the players' titles named, for the next tick
  TickSteps steps_;  // built once; a nested tick runs the same steps on a state of its own
  TickSteps representationSteps_;
  int ticksRunning_ = 0;  // ticks and presentations again running, nested ones included
  OpenWindows& windows_;
  TutorialWindow& tutorial_;
  MyKeyDialog myKeyDialog_;
  MenuCommands menus_;
  BookWindow bookWindow_;  // after the book it shows and the open windows it joins
  HWND controls_[kControlCount] = {};  // indexed by Control
  EditBoxThread pageField_;  // outlives the field store bound to it
  WindowFieldStore fields_;
  std::optional<DetectionTimer> timer_;
  std::optional<LyricFolderWatch> watch_;
  std::optional<WindowTitleSource> titles_;  // runs while detection does, when the settings ask
  GdiFont resultsFont_;
};

}  // namespace tonvia

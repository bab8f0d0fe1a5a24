// Every id the program hands out to its windows, each fixed in its row: its own window and
// thread messages, the main window's timers and its controls' command ids. Adding one appends a
// row and changes no other; the driver and the tests find the controls by their command ids.
#pragma once

#include <windows.h>

namespace tonvia {

// Messages of our own.
// The lyric folder changed: the folder watch's thread to the main window (wParam: which watch).
inline constexpr UINT kLyricFolderChangedMessage = WM_APP + 1;
// Work for the page field's thread, posted to that thread (lParam: the work).
inline constexpr UINT kEditBoxWorkMessage = WM_APP + 2;

// The main window's timers.
// 时钟1, the detection timer.
inline constexpr UINT_PTR kDetectionTimerId = 1;
// The lyric folder's settle time after its last change.
inline constexpr UINT_PTR kLyricSettleTimerId = 2;

// The command id of each control of the main window (app/main_window_layout.h).
enum class CommandId : int {
  TutorialButton = 1000,
  SpareRightText = 1001,
  SuffixLabel = 1002,
  LyricFolderSuffix = 1003,
  DriveLabel = 1004,
  TitleLabel = 1005,
  DriveLetter = 1006,
  StopButton = 1007,
  FullNameLabel = 1008,
  TitleFallbackRightMarker = 1009,
  TitleRightMarker = 1010,
  TitleLeftMarker = 1011,
  SongTitle = 1012,
  FullName = 1013,
  PageText = 1014,
  KeySuffixMarker = 1015,
  KeyPrefixMarker = 1016,
  StartButton = 1017,
  Results = 1018,
};

// The commands of the main window's menus and shortcuts, sent as WM_COMMAND (WM_SYSCOMMAND from
// the system menu). Multiples of 16, below 0xF000: the system menu keeps the low four bits and
// the ids above for itself.
enum class MenuCommand : int {
  ShiftUp = 0x100,
  ShiftDown = 0x110,
  ShiftReset = 0x120,
};

}  // namespace tonvia

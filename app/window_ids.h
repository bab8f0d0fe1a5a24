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
// A player's window title names a new song: the window-title source's callback to the main
// window, which runs a tick for it.
inline constexpr UINT kTitleSongMessage = WM_APP + 3;

// The main window's timers.
// 时钟1, the detection timer.
inline constexpr UINT_PTR kDetectionTimerId = 1;
// The lyric folder's settle time after its last change.
inline constexpr UINT_PTR kLyricSettleTimerId = 2;

// The command ids of the controls of the program's windows and of its menu items.
enum class CommandId : int {
  // The main window's controls (app/main_window_layout.h).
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

  // The results box's menu begins with the edit control's standard items (app/menus.h).
  UndoItem = 0x0E00,
  CutItem = 0x0E10,
  CopyItem = 0x0E20,
  PasteItem = 0x0E30,
  DeleteItem = 0x0E40,
  SelectAllItem = 0x0E50,

  // Our menu items (app/menu_rows.h), in the results box's menu and the main window's system
  // menu. Multiples of 16 below 0xF000: the system menu keeps the low four bits of a command for
  // itself and its own commands start at 0xF000.
  SaveMyKey = 0x1000,
  OpenBook = 0x1010,
  About = 0x1020,
  // The current song's pitch shift, also on Ctrl+Up, Ctrl+Down and Ctrl+0 (app/keyboard.h).
  ShiftUp = 0x1030,
  ShiftDown = 0x1040,
  ShiftReset = 0x1050,

  // The controls of the dialog "记下我唱的调" (app/my_key_dialog.h).
  MyKeyTitle = 1100,
  MyKeyBox = 1101,
  MyKeyOk = 1102,
  MyKeyCancel = 1103,
  MyKeyStatus = 1104,

  // The key-book window's controls (app/book_window_layout.h).
  BookSearch = 2000,
  BookImport = 2001,
  BookExportKeys = 2002,
  BookKeys = 2003,
  BookKeyEdit = 2004,
  BookSaveKey = 2005,
  BookDelete = 2006,
  BookHistory = 2007,
  BookExportHistory = 2008,
  BookStatus = 2009,
  BookProblem = 2010,
  BookKeysLabel = 2011,
  BookSearchLabel = 2012,
  BookKeyLabel = 2013,
  BookHistoryLabel = 2014,
};

// What a WM_COPYDATA to the key-book window asks (dwData), its data the file's path in code
// page 936 without the terminating zero: the same as the import and export buttons after their file
// dialog, for a caller that cannot operate the dialog.
enum class BookFileRequest : ULONG_PTR {
  ImportKeys = 1,
  ExportKeys = 2,
  ExportHistory = 3,
};

}  // namespace tonvia

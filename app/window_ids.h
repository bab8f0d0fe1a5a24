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

// The command id of each control of the key-book window (app/book_window_layout.h).
enum class BookCommandId : int {
  Search = 2000,
  Import = 2001,
  ExportKeys = 2002,
  Keys = 2003,
  KeyEdit = 2004,
  SaveKey = 2005,
  Delete = 2006,
  History = 2007,
  ExportHistory = 2008,
  Status = 2009,
  Problem = 2010,
  KeysLabel = 2011,
  SearchLabel = 2012,
  KeyLabel = 2013,
  HistoryLabel = 2014,
};

// What a WM_COPYDATA to the key-book window asks (dwData), its data the file's UTF-16 path
// without the terminating zero: the same as the import and export buttons after their file
// dialog, for a caller that cannot operate the dialog.
enum class BookFileRequest : ULONG_PTR {
  ImportKeys = 1,
  ExportKeys = 2,
  ExportHistory = 3,
};

}  // namespace tonvia

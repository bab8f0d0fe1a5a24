// The key-book window's controls, one row each: where it sits in the client area, its class,
// style and text, its command id and the driver's name for it. Rows are in tab order.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstddef>

#include "app/window_ids.h"

namespace tonvia {

// The window's title, by which the driver finds it.
inline constexpr char kBookWindowTitle[] = "曲库";

enum class BookControl {
  KeysLabel, SearchLabel, Search, Import, ExportKeys, Keys, KeyLabel, KeyEdit, SaveKey, Delete,
  Status, HistoryLabel, ExportHistory, History, Problem,
};

// Which controls a book that cannot be used leaves: the labels and the problem text.
enum class BookShown { Always, WhenReady, WhenUnavailable };

struct BookControlRow {
  BookControl control;
  CommandId id;              // fixed in app/window_ids.h
  const wchar_t* name;       // the driver's name for it
  const char* className;
  const char* text;          // code page 936
  DWORD style;               // beside WS_CHILD | WS_VISIBLE
  DWORD exStyle;
  int left, top, width, height;
  BookShown shown;
};

inline constexpr DWORD kBookButton = WS_TABSTOP | BS_PUSHBUTTON;
inline constexpr DWORD kBookList =
    WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;

inline constexpr BookControlRow kBookControls[] = {
    {BookControl::KeysLabel, CommandId::BookKeysLabel, L"keys-label", "STATIC", "我的调", 0, 0,
     10, 10, 120, 18, BookShown::Always},
    {BookControl::SearchLabel, CommandId::BookSearchLabel, L"search-label", "STATIC", "搜索",
     SS_CENTERIMAGE, 0, 10, 32, 36, 22, BookShown::WhenReady},
    {BookControl::Search, CommandId::BookSearch, L"search", "EDIT", "",
     WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 48, 32, 240, 22, BookShown::WhenReady},
    {BookControl::Import, CommandId::BookImport, L"import", "BUTTON", "导入…", kBookButton, 0,
     404, 31, 84, 24, BookShown::WhenReady},
    {BookControl::ExportKeys, CommandId::BookExportKeys, L"export-keys", "BUTTON", "导出…",
     kBookButton, 0, 494, 31, 84, 24, BookShown::WhenReady},
    {BookControl::Keys, CommandId::BookKeys, L"keys", WC_LISTVIEWA, "", kBookList,
     WS_EX_CLIENTEDGE, 10, 62, 568, 150, BookShown::WhenReady},
    {BookControl::KeyLabel, CommandId::BookKeyLabel, L"key-label", "STATIC", "调：",
     SS_CENTERIMAGE, 0, 10, 221, 36, 22, BookShown::WhenReady},
    {BookControl::KeyEdit, CommandId::BookKeyEdit, L"key", "EDIT", "",
     WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 48, 221, 346, 22, BookShown::WhenReady},
    {BookControl::SaveKey, CommandId::BookSaveKey, L"save", "BUTTON", "修改", kBookButton, 0,
     404, 220, 84, 24, BookShown::WhenReady},
    {BookControl::Delete, CommandId::BookDelete, L"delete", "BUTTON", "删除", kBookButton, 0,
     494, 220, 84, 24, BookShown::WhenReady},
    {BookControl::Status, CommandId::BookStatus, L"status", "STATIC", "", SS_NOPREFIX, 0, 10,
     250, 568, 34, BookShown::WhenReady},
    {BookControl::HistoryLabel, CommandId::BookHistoryLabel, L"history-label", "STATIC",
     "播放记录", 0, 0, 10, 294, 120, 18, BookShown::WhenReady},
    {BookControl::ExportHistory, CommandId::BookExportHistory, L"export-history", "BUTTON",
     "导出…", kBookButton, 0, 494, 290, 84, 24, BookShown::WhenReady},
    {BookControl::History, CommandId::BookHistory, L"history", WC_LISTVIEWA, "", kBookList,
     WS_EX_CLIENTEDGE, 10, 320, 568, 140, BookShown::WhenReady},
    {BookControl::Problem, CommandId::BookProblem, L"problem", "STATIC", "", SS_NOPREFIX, 0, 10,
     34, 568, 80, BookShown::WhenUnavailable},
};

inline constexpr std::size_t kBookControlCount = sizeof(kBookControls) / sizeof(kBookControls[0]);

inline constexpr const BookControlRow& BookRowOf(BookControl control) {
  return kBookControls[static_cast<int>(control)];
}

constexpr bool BookRowsInEnumOrder() {
  for (std::size_t i = 0; i < kBookControlCount; ++i) {
    if (static_cast<std::size_t>(kBookControls[i].control) != i) return false;
  }
  return true;
}
static_assert(BookRowsInEnumOrder(), "the rows follow BookControl, so BookRowOf indexes them");

inline constexpr int BookControlId(BookControl control) {
  return static_cast<int>(BookRowOf(control).id);
}

// The columns of the two lists, their widths in pixels.
struct BookColumn {
  const char* title;  // code page 936
  int width;
};
inline constexpr BookColumn kKeyColumns[] = {{"歌名", 200}, {"我的调", 220}, {"保存时间", 124}};
inline constexpr BookColumn kHistoryColumns[] = {
    {"时间", 124}, {"歌名", 160}, {"显示的调", 190}, {"来源", 70}};

}  // namespace tonvia

// The key-book window's controls, one row each: where it sits in the client area, its class,
// style and text, its command id and the driver's name for it. Rows are in tab order.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "app/window_ids.h"

namespace tonvia {

// The window's title, by which the driver finds it.
inline constexpr wchar_t kBookWindowTitle[] = L"曲库";

enum class BookControl {
  KeysLabel, SearchLabel, Search, Import, ExportKeys, Keys, KeyLabel, KeyEdit, SaveKey, Delete,
  Status, HistoryLabel, ExportHistory, History, Problem,
};

// Which controls a book that cannot be used leaves: the labels and the problem text.
enum class BookShown { Always, WhenReady, WhenUnavailable };

struct BookControlRow {
  BookControl control;
  BookCommandId id;
  const wchar_t* name;       // the driver's name for it
  const wchar_t* className;
  const wchar_t* text;
  DWORD style;               // beside WS_CHILD | WS_VISIBLE
  DWORD exStyle;
  int left, top, width, height;
  BookShown shown;
};

inline constexpr DWORD kBookButton = WS_TABSTOP | BS_PUSHBUTTON;
inline constexpr DWORD kBookList =
    WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;

inline constexpr BookControlRow kBookControls[] = {
    {BookControl::KeysLabel, BookCommandId::KeysLabel, L"keys-label", L"STATIC", L"我的调", 0, 0,
     10, 10, 120, 18, BookShown::Always},
    {BookControl::SearchLabel, BookCommandId::SearchLabel, L"search-label", L"STATIC", L"搜索",
     SS_CENTERIMAGE, 0, 10, 32, 36, 22, BookShown::WhenReady},
    {BookControl::Search, BookCommandId::Search, L"search", L"EDIT", L"",
     WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 48, 32, 240, 22, BookShown::WhenReady},
    {BookControl::Import, BookCommandId::Import, L"import", L"BUTTON", L"导入…", kBookButton, 0,
     404, 31, 84, 24, BookShown::WhenReady},
    {BookControl::ExportKeys, BookCommandId::ExportKeys, L"export-keys", L"BUTTON", L"导出…",
     kBookButton, 0, 494, 31, 84, 24, BookShown::WhenReady},
    {BookControl::Keys, BookCommandId::Keys, L"keys", WC_LISTVIEWW, L"", kBookList,
     WS_EX_CLIENTEDGE, 10, 62, 568, 150, BookShown::WhenReady},
    {BookControl::KeyLabel, BookCommandId::KeyLabel, L"key-label", L"STATIC", L"调：",
     SS_CENTERIMAGE, 0, 10, 221, 36, 22, BookShown::WhenReady},
    {BookControl::KeyEdit, BookCommandId::KeyEdit, L"key", L"EDIT", L"",
     WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 48, 221, 346, 22, BookShown::WhenReady},
    {BookControl::SaveKey, BookCommandId::SaveKey, L"save", L"BUTTON", L"修改", kBookButton, 0,
     404, 220, 84, 24, BookShown::WhenReady},
    {BookControl::Delete, BookCommandId::Delete, L"delete", L"BUTTON", L"删除", kBookButton, 0,
     494, 220, 84, 24, BookShown::WhenReady},
    {BookControl::Status, BookCommandId::Status, L"status", L"STATIC", L"", SS_NOPREFIX, 0, 10,
     250, 568, 34, BookShown::WhenReady},
    {BookControl::HistoryLabel, BookCommandId::HistoryLabel, L"history-label", L"STATIC",
     L"播放记录", 0, 0, 10, 294, 120, 18, BookShown::WhenReady},
    {BookControl::ExportHistory, BookCommandId::ExportHistory, L"export-history", L"BUTTON",
     L"导出…", kBookButton, 0, 494, 290, 84, 24, BookShown::WhenReady},
    {BookControl::History, BookCommandId::History, L"history", WC_LISTVIEWW, L"", kBookList,
     WS_EX_CLIENTEDGE, 10, 320, 568, 140, BookShown::WhenReady},
    {BookControl::Problem, BookCommandId::Problem, L"problem", L"STATIC", L"", SS_NOPREFIX, 0, 10,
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
  const wchar_t* title;
  int width;
};
inline constexpr BookColumn kKeyColumns[] = {{L"歌名", 200}, {L"我的调", 220}, {L"保存时间", 124}};
inline constexpr BookColumn kHistoryColumns[] = {
    {L"时间", 124}, {L"歌名", 160}, {L"显示的调", 190}, {L"来源", 70}};

}  // namespace tonvia

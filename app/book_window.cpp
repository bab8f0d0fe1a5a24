#include "app/book_window.h"

#include <commdlg.h>

#include <utility>

#include "app/keyboard.h"
#include "book/book_limits.h"
#include "book/book_messages.h"
#include "book/book_files.h"
#include "win/code_page.h"

namespace tonvia {
namespace {

constexpr char kClassName[] = "TonviaBookWindow";
constexpr char kTimeFormat[] = "%Y-%m-%d %H:%M";

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A text of several lines on one line of a list.
std::wstring OneLine(const std::string& utf8) {
  std::wstring text;
  for (wchar_t c : Utf8ToWide(utf8)) {
    const bool breaks = c == L'\r' || c == L'\n' || c == L'\t';
    if (!breaks) {
      text += c;
    } else if (text.empty() || text.back() != L' ') {
      text += L' ';
    }
  }
  return text;
}

std::wstring TimeText(std::int64_t unixSeconds) {
  return Utf8ToWide(LocalTimeText(unixSeconds, kTimeFormat));
}

template <std::size_t N>
void AddColumns(HWND list, const BookColumn (&columns)[N]) {
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (std::size_t i = 0; i < N; ++i) {
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(columns[i].title);
    column.cx = columns[i].width;
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
}

// Replaces the list's rows, each a text per column.
void FillList(HWND list, const std::vector<std::vector<std::wstring>>& rows) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      LVITEMW item = {};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(r);
      item.iSubItem = static_cast<int>(c);
      item.pszText = const_cast<wchar_t*>(rows[r][c].c_str());
      SendMessageW(list, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, r,
                   reinterpret_cast<LPARAM>(&item));
    }
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void SelectRow(HWND list, int row) {
  LVITEMW item = {};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  SendMessageW(list, LVM_ENSUREVISIBLE, row, FALSE);
}

// The file the singer picks in the system's file dialog; empty when cancelled.
std::wstring AskForFile(HWND owner, bool save, const wchar_t* suggestedName) {
  wchar_t path[MAX_PATH * 4] = {};
  if (suggestedName) lstrcpynW(path, suggestedName, MAX_PATH);
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = save ? L"CSV 表格 (*.csv)\0*.csv\0"
                            : L"表格文本 (*.csv;*.txt;*.tsv)\0*.csv;*.txt;*.tsv\0所有文件\0*.*\0";
  dialog.lpstrFile = path;
  dialog.nMaxFile = MAX_PATH * 4;
  dialog.lpstrDefExt = L"csv";
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                 (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  return chosen ? std::wstring(path) : std::wstring();
}

std::wstring WriteResultText(WriteResult result, const std::wstring& title, bool removed,
                             const KeyBook& book) {
  switch (result) {
    case WriteResult::Done:
      return (removed ? L"已删除《" : L"已保存《") + title + L"》的调。";
    case WriteResult::Busy: return L"另一个程序正在写曲库，没有保存，请稍后再试。";
    case WriteResult::Rejected:
      return L"调太长（最多 " + std::to_wstring(kMaxKeyChars) + L" 个字），没有保存。";
    case WriteResult::Unavailable:
      return Utf8ToWide(BookUnavailableText(book.Problem(), book.ProblemDetail()));
  }
  return L"";
}

}  // namespace

BookWindow::BookWindow(OpenWindows& windows, KeyBook& book, GbkDecoder decodeGbk)
    : windows_(windows), book_(book), decodeGbk_(std::move(decodeGbk)) {}

BookWindow::~BookWindow() {
  if (hwnd()) DestroyWindow(hwnd());
}

void BookWindow::Open() {
  if (hwnd()) {
    if (book_.Ready()) {
      ReloadKeys();
      ReloadHistory();
    }
    if (IsIconic(hwnd())) ShowWindow(hwnd(), SW_RESTORE);
    SetForegroundWindow(hwnd());
    SetActiveWindow(hwnd());
    return;
  }
  INITCOMMONCONTROLSEX common = {sizeof common, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&common);
  if (!CreateCentred(kClassName, "", kWidth, kHeight)) return;
  SetWindowTextW(hwnd(), kBookWindowTitle);
  CreateControls();
  if (book_.Ready()) {
    ReloadKeys();
    ReloadHistory();
  }
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
  if (HWND search = control(BookControl::Search)) SetFocus(search);
}

void BookWindow::CreateControls() {
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const bool ready = book_.Ready();
  for (const BookControlRow& row : kBookControls) {
    if ((row.shown == BookShown::WhenReady && !ready) ||
        (row.shown == BookShown::WhenUnavailable && ready)) {
      continue;
    }
    HWND child = CreateWindowExW(row.exStyle, row.className, row.text,
                                 WS_CHILD | WS_VISIBLE | row.style, row.left, row.top, row.width,
                                 row.height, hwnd(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)),
                                 GetModuleHandleW(nullptr), nullptr);
    if (!child) continue;
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    controls_[static_cast<int>(row.control)] = child;
  }
  if (!ready) {
    SetWindowTextW(control(BookControl::Problem),
                   Utf8ToWide(BookUnavailableText(book_.Problem(), book_.ProblemDetail())).c_str());
    return;
  }
  AddColumns(control(BookControl::Keys), kKeyColumns);
  AddColumns(control(BookControl::History), kHistoryColumns);
  SendMessageW(control(BookControl::Search), EM_SETLIMITTEXT, kMaxTitleChars, 0);
  SendMessageW(control(BookControl::KeyEdit), EM_SETLIMITTEXT, kMaxKeyChars, 0);
}

int BookWindow::SelectedKeyRow() const {
  const HWND list = control(BookControl::Keys);
  const int row = list ? static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED)) : -1;
  return row >= 0 && static_cast<std::size_t>(row) < keys_.size() ? row : -1;
}

// Keeps the selected title selected when it is still listed.
void BookWindow::ReloadKeys() {
  const int selected = SelectedKeyRow();
  const std::string selectedTitle = selected >= 0 ? keys_[selected].title : std::string();
  keys_ = book_.ListMyKeys(WideToUtf8(TextOf(control(BookControl::Search))), kListedRows);
  std::vector<std::vector<std::wstring>> rows;
  int reselect = -1;
  for (const MyKeyEntry& entry : keys_) {
    if (selected >= 0 && entry.title == selectedTitle) reselect = static_cast<int>(rows.size());
    rows.push_back({OneLine(entry.title), OneLine(entry.key), TimeText(entry.savedAt)});
  }
  FillList(control(BookControl::Keys), rows);
  if (reselect >= 0) SelectRow(control(BookControl::Keys), reselect);
}

void BookWindow::ReloadHistory() {
  std::vector<std::vector<std::wstring>> rows;
  for (const PlayRecord& play : book_.RecentPlays(kListedRows)) {
    rows.push_back({TimeText(play.playedAt), OneLine(play.title), OneLine(play.keyShown),
                    Utf8ToWide(KeySourceName(play.source))});
  }
  FillList(control(BookControl::History), rows);
}

void BookWindow::ShowSelectedKey() {
  const int row = SelectedKeyRow();
  if (row >= 0) SetWindowTextW(control(BookControl::KeyEdit), Utf8ToWide(keys_[row].key).c_str());
}

// An empty key removes the title's entry.
void BookWindow::SaveSelectedKey(const std::wstring& key) {
  const int row = SelectedKeyRow();
  if (row < 0) {
    SetStatus(u8"请先在列表里选一首歌。");
    return;
  }
  const std::string title = keys_[row].title;
  const WriteResult result = book_.SetMyKey(title, WideToUtf8(key));
  SetWindowTextW(control(BookControl::Status),
                 WriteResultText(result, Utf8ToWide(title), key.empty(), book_).c_str());
  ReloadKeys();
}

void BookWindow::Import(const std::wstring& path) {
  SetStatus(ImportReportText(book_.ImportKeys(WideToUtf8(path), decodeGbk_)));
  ReloadKeys();
}

void BookWindow::Export(BookFileRequest request, const std::wstring& path) {
  const std::string utf8 = WideToUtf8(path);
  const bool written = request == BookFileRequest::ExportKeys ? book_.ExportMyKeys(utf8)
                                                              : book_.ExportHistory(utf8);
  SetWindowTextW(control(BookControl::Status),
                 ((written ? L"已导出到 " : L"没有导出：写不了 ") + path + L"。").c_str());
}

void BookWindow::OnFileRequest(BookFileRequest request, const std::wstring& path) {
  if (!book_.Ready() || path.empty()) return;
  if (request == BookFileRequest::ImportKeys) {
    Import(path);
  } else {
    Export(request, path);
  }
}

void BookWindow::SetStatus(const std::string& utf8) {
  SetWindowTextW(control(BookControl::Status), Utf8ToWide(utf8).c_str());
}

void BookWindow::OnCommand(int id, int code) {
  const auto is = [id](BookControl c) { return id == BookControlId(c); };
  if (is(BookControl::Search) && code == EN_CHANGE) {
    ReloadKeys();
  } else if (code != BN_CLICKED) {
    return;
  } else if (is(BookControl::SaveKey)) {
    SaveSelectedKey(TextOf(control(BookControl::KeyEdit)));
  } else if (is(BookControl::Delete)) {
    SaveSelectedKey(L"");
  } else if (is(BookControl::Import)) {
    OnFileRequest(BookFileRequest::ImportKeys, AskForFile(hwnd(), false, nullptr));
  } else if (is(BookControl::ExportKeys)) {
    OnFileRequest(BookFileRequest::ExportKeys, AskForFile(hwnd(), true, L"我的调.csv"));
  } else if (is(BookControl::ExportHistory)) {
    OnFileRequest(BookFileRequest::ExportHistory, AskForFile(hwnd(), true, L"播放记录.csv"));
  }
}

LRESULT BookWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      windows_.Opened(hwnd());
      break;
    case WM_NCDESTROY:
      for (HWND& child : controls_) child = nullptr;
      keys_.clear();
      windows_.Closed(hwnd());
      break;
    case WM_COMMAND:
      if (lParam) OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFYFORMAT:
      return NFR_UNICODE;
    case WM_NOTIFY: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      if (change->hdr.idFrom == static_cast<UINT_PTR>(BookControlId(BookControl::Keys)) &&
          change->hdr.code == LVN_ITEMCHANGED && (change->uNewState & LVIS_SELECTED) &&
          !(change->uOldState & LVIS_SELECTED)) {
        ShowSelectedKey();
      }
      return 0;
    }
    case WM_COPYDATA: {  // the file requests (app/window_ids.h)
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      const auto request = static_cast<BookFileRequest>(data->dwData);
      if (request != BookFileRequest::ImportKeys && request != BookFileRequest::ExportKeys &&
          request != BookFileRequest::ExportHistory) {
        return FALSE;
      }
      OnFileRequest(request, std::wstring(static_cast<const wchar_t*>(data->lpData),
                                          data->cbData / sizeof(wchar_t)));
      return TRUE;
    }
    case WM_ACTIVATE:
      // Songs played meanwhile show when the singer comes back to the window.
      if (LOWORD(wParam) != WA_INACTIVE && book_.Ready() && control(BookControl::History)) {
        ReloadHistory();
      }
      break;
    case WM_NEXTDLGCTL: {  // Tab and Shift+Tab (app/keyboard.h)
      std::vector<HWND> stops;
      for (const BookControlRow& row : kBookControls) {
        if (row.style & WS_TABSTOP) stops.push_back(control(row.control));
      }
      MoveFocusAmong(stops, wParam != 0);
      return 0;
    }
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace tonvia

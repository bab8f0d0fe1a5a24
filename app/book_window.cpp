#include "app/book_window.h"

#include <commdlg.h>

#include "app/keyboard.h"
#include "book/book_files.h"
#include "book/book_limits.h"
#include "book/book_messages.h"
#include "win/code_page.h"

namespace tonvia {
namespace {

constexpr char kClassName[] = "TonviaBookWindow";
constexpr char kTimeFormat[] = "%Y-%m-%d %H:%M";

Text TextOf(HWND window) {
  Text text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A text of several lines on one line of a list: each run of line breaks and tabs one blank,
// none at either end. (No trail byte of code page 936 is a control character.)
Text OneLine(const Text& text) {
  Text line;
  bool pendingBlank = false;
  for (char c : text) {
    if (c == '\r' || c == '\n' || c == '\t') {
      pendingBlank = !line.empty();
      continue;
    }
    if (pendingBlank) line += ' ';
    pendingBlank = false;
    line += c;
  }
  return line;
}

template <std::size_t N>
void AddColumns(HWND list, const BookColumn (&columns)[N]) {
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (std::size_t i = 0; i < N; ++i) {
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<char*>(columns[i].title);
    column.cx = columns[i].width;
    SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }
}

// Replaces the list's rows, each a text per column.
void FillList(HWND list, const std::vector<std::vector<Text>>& rows) {
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      LVITEMA item = {};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(r);
      item.iSubItem = static_cast<int>(c);
      item.pszText = const_cast<char*>(rows[r][c].c_str());
      SendMessageA(list, c == 0 ? LVM_INSERTITEMA : LVM_SETITEMTEXTA, r,
                   reinterpret_cast<LPARAM>(&item));
    }
  }
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void SelectRow(HWND list, int row) {
  LVITEMA item = {};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
}

// The file the singer picks in the system's file dialog; empty when cancelled.
Text AskForFile(HWND owner, bool save, const char* suggestedName) {
  char path[MAX_PATH * 2] = {};
  if (suggestedName) lstrcpynA(path, suggestedName, MAX_PATH);
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = save ? "CSV 表格 (*.csv)\0*.csv\0"
                            : "表格文本 (*.csv;*.txt;*.tsv)\0*.csv;*.txt;*.tsv\0所有文件\0*.*\0";
  dialog.lpstrFile = path;
  dialog.nMaxFile = sizeof path;
  dialog.lpstrDefExt = "csv";
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                 (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  const BOOL chosen = save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
  return chosen ? Text(path) : Text();
}

Text UnavailableText(const ProgramBook& book) {
  return Utf8ToAnsi(BookUnavailableText(book.Problem(), book.ProblemDetail()));
}

Text WriteResultText(WriteResult result, const Text& title, bool removed, const ProgramBook& book) {
  switch (result) {
    case WriteResult::Done: return (removed ? "已删除《" : "已保存《") + title + "》的调。";
    case WriteResult::Busy: return "另一个程序正在写曲库，没有保存，请稍后再试。";
    case WriteResult::Rejected:
      return "调太长（最多 " + std::to_string(kMaxKeyChars) + " 个字），没有保存。";
    case WriteResult::Unavailable: return UnavailableText(book);
  }
  return Text();
}

}  // namespace

BookWindow::BookWindow(OpenWindows& windows, ProgramBook& book) : windows_(windows), book_(book) {}

BookWindow::~BookWindow() {
  if (hwnd()) DestroyWindow(hwnd());
}

void BookWindow::Open() {
  // A window that only said why the book could not be used is made afresh once it can.
  if (hwnd() && !control(BookControl::Keys) && book_.Ready()) DestroyWindow(hwnd());
  if (hwnd()) {
    if (control(BookControl::Keys)) {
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
  if (!CreateCentred(kClassName, kBookWindowTitle, kWidth, kHeight)) return;
  CreateControls();
  if (control(BookControl::Keys)) {
    ReloadKeys();
    ReloadHistory();
  }
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
  if (HWND search = control(BookControl::Search)) SetFocus(search);
}

// A book that cannot be used now gets only the labels and the text that says why.
void BookWindow::CreateControls() {
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const bool ready = book_.Ready();
  for (const BookControlRow& row : kBookControls) {
    if ((row.shown == BookShown::WhenReady && !ready) ||
        (row.shown == BookShown::WhenUnavailable && ready)) {
      continue;
    }
    HWND child = CreateWindowExA(row.exStyle, row.className, row.text,
                                 WS_CHILD | WS_VISIBLE | row.style, row.left, row.top, row.width,
                                 row.height, hwnd(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)),
                                 GetModuleHandleA(nullptr), nullptr);
    if (!child) continue;
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    controls_[static_cast<int>(row.control)] = child;
  }
  if (!ready) {
    SetWindowTextA(control(BookControl::Problem), UnavailableText(book_).c_str());
    return;
  }
  AddColumns(control(BookControl::Keys), kKeyColumns);
  AddColumns(control(BookControl::History), kHistoryColumns);
  // A character of code page 936 takes at most two bytes.
  SendMessageA(control(BookControl::Search), EM_SETLIMITTEXT, 2 * kMaxTitleChars, 0);
  SendMessageA(control(BookControl::KeyEdit), EM_SETLIMITTEXT, 2 * kMaxKeyChars, 0);
}

int BookWindow::SelectedKeyRow() const {
  const HWND list = control(BookControl::Keys);
  const int row = list ? static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED)) : -1;
  return row >= 0 && static_cast<std::size_t>(row) < keys_.size() ? row : -1;
}

// Keeps the selected title selected when it is still listed.
void BookWindow::ReloadKeys() {
  const int selected = SelectedKeyRow();
  const Text selectedTitle = selected >= 0 ? keys_[selected].title : Text();
  keys_ = book_.ListMyKeys(TextOf(control(BookControl::Search)), kListedRows);
  std::vector<std::vector<Text>> rows;
  int reselect = -1;
  for (const MyKeyEntry& entry : keys_) {
    if (selected >= 0 && entry.title == selectedTitle) reselect = static_cast<int>(rows.size());
    rows.push_back({OneLine(entry.title), OneLine(entry.key), LocalTimeText(entry.savedAt, kTimeFormat)});
  }
  FillList(control(BookControl::Keys), rows);
  if (reselect >= 0) SelectRow(control(BookControl::Keys), reselect);
}

void BookWindow::ReloadHistory() {
  std::vector<std::vector<Text>> rows;
  for (const PlayRecordText& play : book_.RecentPlays(kListedRows)) {
    rows.push_back({LocalTimeText(play.playedAt, kTimeFormat), OneLine(play.title),
                    OneLine(play.keyShown), Utf8ToAnsi(KeySourceName(play.source))});
  }
  FillList(control(BookControl::History), rows);
}

void BookWindow::ShowSelectedKey() {
  const int row = SelectedKeyRow();
  if (row >= 0) SetWindowTextA(control(BookControl::KeyEdit), keys_[row].key.c_str());
}

// An empty key removes the title's entry.
void BookWindow::SaveSelectedKey(const Text& key) {
  const int row = SelectedKeyRow();
  if (row < 0) {
    SetStatus("请先在列表里选一首歌。");
    return;
  }
  const Text title = keys_[row].title;
  SetStatus(WriteResultText(book_.SetMyKey(title, key), title, key.empty(), book_));
  ReloadKeys();
}

// One file at a time; the window may be closed while the file is read or written.
void BookWindow::OnFileRequestHandlingMessages(BookFileRequest request, const Text& path) {
  if (!control(BookControl::Keys) || path.empty() || fileBusy_) return;
  fileBusy_ = true;
  const bool import = request == BookFileRequest::ImportKeys;
  SetStatus(import ? "正在导入…" : "正在导出…");
  ImportReport report;
  bool written = false;
  if (import) {
    report = book_.ImportKeysHandlingMessages(path);
  } else if (request == BookFileRequest::ExportKeys) {
    written = book_.ExportMyKeysHandlingMessages(path);
  } else {
    written = book_.ExportHistoryHandlingMessages(path);
  }
  fileBusy_ = false;
  if (!control(BookControl::Keys)) return;
  if (import) {
    SetStatus(Utf8ToAnsi(ImportReportText(report)));
    ReloadKeys();
  } else {
    SetStatus((written ? "已导出到 " : "没有导出：写不了 ") + path + "。");
  }
}

void BookWindow::SetStatus(const Text& text) {
  SetWindowTextA(control(BookControl::Status), text.c_str());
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
    SaveSelectedKey(Text());
  } else if (is(BookControl::Import)) {
    OnFileRequestHandlingMessages(BookFileRequest::ImportKeys, AskForFile(hwnd(), false, nullptr));
  } else if (is(BookControl::ExportKeys)) {
    OnFileRequestHandlingMessages(BookFileRequest::ExportKeys, AskForFile(hwnd(), true, "我的调.csv"));
  } else if (is(BookControl::ExportHistory)) {
    OnFileRequestHandlingMessages(BookFileRequest::ExportHistory, AskForFile(hwnd(), true, "播放记录.csv"));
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
      const Text path = data->lpData ? TextFromBytes(data->lpData, data->cbData) : Text();
      OnFileRequestHandlingMessages(request, path.substr(0, path.find('\0')));
      return TRUE;
    }
    case WM_ACTIVATE:
      // Songs played meanwhile show when the singer comes back to the window.
      if (LOWORD(wParam) != WA_INACTIVE && control(BookControl::History)) ReloadHistory();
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

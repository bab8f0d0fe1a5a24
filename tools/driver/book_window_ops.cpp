#include "tools/driver/book_window_ops.h"

#include <commctrl.h>

#include <algorithm>

#include "tools/driver/window_ops.h"
#include "win/kernel_handle.h"

namespace tonvia_driver {
namespace {

constexpr int kCellChars = 4096;

bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result) {
  return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kSendTimeoutMs,
                             &result) != 0;
}

// Memory in the process that owns a window, for a list message whose argument points to it:
// an LVITEMW followed by room for one cell's text.
class RemoteItem {
 public:
  explicit RemoteItem(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    process_.Reset(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                               processId));
    if (process_) {
      memory_ = static_cast<char*>(VirtualAllocEx(process_.get(), nullptr, kSize,
                                                  MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    }
  }
  ~RemoteItem() {
    if (memory_) VirtualFreeEx(process_.get(), memory_, 0, MEM_RELEASE);
  }
  RemoteItem(const RemoteItem&) = delete;
  RemoteItem& operator=(const RemoteItem&) = delete;

  bool Valid() const { return memory_ != nullptr; }
  LPARAM item() const { return reinterpret_cast<LPARAM>(memory_); }
  wchar_t* text() const { return reinterpret_cast<wchar_t*>(memory_ + sizeof(LVITEMW)); }

  bool Put(const LVITEMW& item) {
    return WriteProcessMemory(process_.get(), memory_, &item, sizeof item, nullptr) != 0;
  }
  bool TakeText(std::wstring& cell) {
    cell.assign(kCellChars, L'\0');
    if (!ReadProcessMemory(process_.get(), text(), cell.data(), kCellChars * sizeof(wchar_t),
                           nullptr)) {
      return false;
    }
    cell.resize(std::min(cell.find(L'\0'), static_cast<std::size_t>(kCellChars - 1)));
    return true;
  }

 private:
  static constexpr SIZE_T kSize = sizeof(LVITEMW) + kCellChars * sizeof(wchar_t);
  tonvia::KernelHandle process_;
  char* memory_ = nullptr;
};

}  // namespace

// The window's title, widened from its code page 936 text.
HWND FindBookWindow() {
  wchar_t title[64] = {};
  MultiByteToWideChar(CP_ACP, 0, tonvia::kBookWindowTitle, -1, title, 63);
  return FindTopLevel(title);
}

const tonvia::BookControlRow* FindBookControlRow(const std::wstring& name) {
  for (const tonvia::BookControlRow& row : tonvia::kBookControls) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

std::wstring KnownBookControlNames() {
  std::wstring names;
  for (const tonvia::BookControlRow& row : tonvia::kBookControls) names += L"  " + std::wstring(row.name) + L"\n";
  return names;
}

HWND FindBookControl(HWND bookWindow, const tonvia::BookControlRow& row) {
  return GetDlgItem(bookWindow, static_cast<int>(row.id));
}

std::wstring FocusedBookControl(HWND bookWindow) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(bookWindow, nullptr), &info)) return L"";
  for (const tonvia::BookControlRow& row : tonvia::kBookControls) {
    if (info.hwndFocus && info.hwndFocus == FindBookControl(bookWindow, row)) return row.name;
  }
  return L"";
}

bool ReadListRows(HWND list, std::vector<std::wstring>& rows) {
  DWORD_PTR count = 0, header = 0, columns = 0;
  if (!Send(list, LVM_GETITEMCOUNT, 0, 0, count) || !Send(list, LVM_GETHEADER, 0, 0, header) ||
      !Send(reinterpret_cast<HWND>(header), HDM_GETITEMCOUNT, 0, 0, columns)) {
    return false;
  }
  RemoteItem remote(list);
  if (!remote.Valid()) return false;
  rows.clear();
  for (DWORD_PTR r = 0; r < count; ++r) {
    std::wstring row;
    for (DWORD_PTR c = 0; c < columns; ++c) {
      LVITEMW item = {};
      item.iSubItem = static_cast<int>(c);
      item.pszText = remote.text();
      item.cchTextMax = kCellChars;
      DWORD_PTR copied = 0;
      std::wstring cell;
      if (!remote.Put(item) || !Send(list, LVM_GETITEMTEXTW, r, remote.item(), copied) ||
          !remote.TakeText(cell)) {
        return false;
      }
      row += (c ? L"\t" : L"") + cell;
    }
    rows.push_back(row);
  }
  return true;
}

bool SelectListRow(HWND list, int row) {
  RemoteItem remote(list);
  LVITEMW item = {};
  item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
  DWORD_PTR done = 0;
  return remote.Valid() && remote.Put(item) &&
         Send(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), remote.item(), done) && done;
}

bool SendFileRequest(HWND bookWindow, tonvia::BookFileRequest request, const std::wstring& path) {
  std::string ansi(path.size() * 2 + 1, '\0');
  ansi.resize(static_cast<std::size_t>(std::max(
      0, WideCharToMultiByte(CP_ACP, 0, path.data(), static_cast<int>(path.size()), ansi.data(),
                             static_cast<int>(ansi.size()), nullptr, nullptr))));
  COPYDATASTRUCT data = {static_cast<ULONG_PTR>(request), static_cast<DWORD>(ansi.size()),
                         ansi.data()};
  DWORD_PTR taken = 0;
  return Send(bookWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), taken) && taken;
}

}  // namespace tonvia_driver

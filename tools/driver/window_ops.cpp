#include "tools/driver/window_ops.h"

#include <psapi.h>

#include <vector>

namespace tonvia_driver {
namespace {

class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() {
    if (handle_) CloseHandle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

struct TitleSearch {
  const wchar_t* title;
  const wchar_t* className;
  HWND found;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TitleSearch*>(param);
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  if (wcscmp(text, search->title) != 0) return TRUE;
  if (search->className) {
    wchar_t cls[64] = {};
    GetClassNameW(window, cls, 64);
    if (wcscmp(cls, search->className) != 0) return TRUE;
  }
  search->found = window;
  return FALSE;
}

struct WindowCount {
  DWORD processId;
  long count;
};

BOOL CALLBACK CountChild(HWND window, LPARAM param) {
  auto* count = reinterpret_cast<WindowCount*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == count->processId) ++count->count;
  return TRUE;
}

// Every window of the process: its top-level windows (message-only ones are not listed) and all
// their descendants.
BOOL CALLBACK CountTopLevel(HWND window, LPARAM param) {
  auto* count = reinterpret_cast<WindowCount*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != count->processId) return TRUE;
  ++count->count;
  EnumChildWindows(window, CountChild, param);
  return TRUE;
}

// GetGuiResources answers 0 both for none and when it is not implemented; the last error tells.
long GuiObjects(HANDLE process, DWORD kind) {
  SetLastError(ERROR_SUCCESS);
  const DWORD count = GetGuiResources(process, kind);
  return count == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED ? -1 : static_cast<long>(count);
}

bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result) {
  return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kSendTimeoutMs,
                             &result) != 0;
}

}  // namespace

HWND FindTopLevel(const wchar_t* title, const wchar_t* className) {
  TitleSearch search{title, className, nullptr};
  EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool ReadText(HWND window, std::wstring& text) {
  // The window handles its messages while a lookup waits, so its text may change between the
  // two questions. The buffer holds one character more than the length asked: a text that grew
  // meanwhile fills it and is read again; any other arrives whole.
  for (;;) {
    DWORD_PTR length = 0;
    if (!Send(window, WM_GETTEXTLENGTH, 0, 0, length)) return false;
    std::vector<wchar_t> buffer(length + 2);
    DWORD_PTR copied = 0;
    if (!Send(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), copied))
      return false;
    if (copied <= length) {
      text.assign(buffer.data(), copied);
      return true;
    }
  }
}

bool WriteText(HWND window, const std::wstring& text) {
  DWORD_PTR result = 0;
  return Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), result);
}

bool Click(HWND button) {
  // Posted, not sent: a click handler may run long (a page fetch) and must not hold the driver.
  return PostMessageW(button, BM_CLICK, 0, 0) != 0;
}

bool Ping(HWND window, UINT timeoutMs, double& milliseconds) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  DWORD_PTR result = 0;
  const bool answered =
      SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
  QueryPerformanceCounter(&end);
  milliseconds = 1000.0 * (end.QuadPart - start.QuadPart) / frequency.QuadPart;
  return answered;
}

bool ReadProcessFigures(HWND window, ProcessFigures& figures) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  OwnedHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
  if (!process.get()) return false;
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) return false;
  auto ticks = [](const FILETIME& t) {
    return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  figures.cpuMs = (ticks(kernel) + ticks(user)) / 10000.0;
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (!GetProcessMemoryInfo(process.get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                            sizeof memory))
    return false;
  figures.workingSetKb = memory.WorkingSetSize / 1024.0;
  figures.peakWorkingSetKb = memory.PeakWorkingSetSize / 1024.0;
  // The commit charge, which is the process's private bytes; PrivateUsage says the same but is
  // not filled in for another process by every system (docs/performance.md).
  figures.privateKb = memory.PagefileUsage / 1024.0;
  DWORD handles = 0;
  // A running process holds some handles: a count of 0 means the system does not tell.
  if (GetProcessHandleCount(process.get(), &handles) && handles > 0) figures.handles = handles;
  figures.gdiObjects = GuiObjects(process.get(), GR_GDIOBJECTS);
  figures.userObjects = GuiObjects(process.get(), GR_USEROBJECTS);
  WindowCount windows{processId, 0};
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
  figures.windows = windows.count;
  return true;
}

}  // namespace tonvia_driver

// tonvia-driver: drives Tonvia's main window from another process, for the demo, the end-to-end
// tests and anyone debugging. Commands run left to right; the first one that fails ends the run.
//
//   find SECS                   wait until the main window exists
//   wait-visible SECS           wait until the main window is shown
//   click CTRL                  press a button (BM_CLICK)
//   set CTRL TEXT               replace a field's text (WM_SETTEXT)
//   get CTRL                    print a field's text
//   enabled CTRL                print 1 when the control is enabled, else 0
//   wait-enabled CTRL 0|1 SECS  wait until the control is disabled (0) or enabled (1)
//   wait-has CTRL TEXT SECS     wait until the field's text contains TEXT
//   wait-is CTRL TEXT SECS      wait until the field's text is exactly TEXT
//   wait-not CTRL TEXT SECS     wait until the field's text differs from TEXT
//   ping MS                     check that the window answers within MS, print the round trip
//   probe-has|probe-is|probe-not CTRL TEXT SECS
//                               as wait-has/-is/-not, asking the main window for its title
//                               (WM_GETTEXT) every 10 ms meanwhile; prints the slowest answer
//                               in ms on a line of its own, then the field's text
//   key CTRL KEY                press and release a key in a control: esc, tab, enter, space as
//                               posted key messages; ctrl+up, ctrl+down, ctrl+0 as keyboard
//                               input, the control focused and its window in front
//   gone-ms SECS                wait until the main window found before is off the screen (hidden
//                               or destroyed); print the ms since the last key or close command
//   close-box CAPTION SECS      wait for a message box with this caption, print its text, press OK
//   no-box CAPTION              fail when a message box with this caption is open
//   close                       ask the main window to close (WM_CLOSE)
//   close-title TITLE           ask the top-level window with this title to close
//   wait-gone SECS              wait until the main window no longer exists
//   state                       print every field as name=text, line breaks escaped
//   stats                       print the program's CPU time, memory, handle count, GDI and
//                               USER object counts (-1: not told) and window count
//   sleep MS                    pause
//   say TEXT                    print TEXT (marks progress in the output)
//   stamp                       print the wall-clock time as Unix seconds (for latencies)
//   command ITEM                choose a menu item of the results box's menu (posts WM_COMMAND)
//   syscommand ITEM             choose an item of the main window's system menu (WM_SYSCOMMAND)
//   wait-window TITLE SECS      wait until a top-level window with this title is shown (its
//                               controls are made before it is shown)
//   window-get TITLE ID         print the text of a control of that window
//   window-set TITLE ID TEXT    replace the text of a control of that window
//   window-click TITLE ID       press a button of that window
//   window-key TITLE ID KEY     press a key (as key does) in a control of that window
//                               (in the key-book window "曲库", ID may be a control's name in
//                               its table, app/book_window_layout.h)
//   book-rows BCTRL             print each row of a key-book list, its cells separated by tabs
//   book-select BCTRL N         select the list's row N (from 0)
//   book-file import|export-keys|export-history PATH
//                               have the key-book window import from or export to PATH, as
//                               after its file dialog
//   book-focus                  print the name of the key-book window's control with the focus
//   book-gone SECS              wait until the key-book window no longer exists
//
// ITEM is a menu row's text (app/menu_rows.h) or its command id; ID a control's command id
// (app/window_ids.h), decimal or 0x hexadecimal.
//
// CTRL is a control's English name or its name in the window layout, as the main window's control
// table lists them (app/main_window_layout.h); the driver finds the control by its command id.
//
// `tonvia-driver serve` reads commands from standard input instead, one run per line with its
// words separated by tabs (UTF-8), and ends each run's output with a line "@@done STATUS": one
// Wine process then serves a whole test, since starting one is slow under emulation.
//
// Texts are printed as UTF-8, one value per line, byte for byte: a field's own line breaks come
// out as the "\r\n" it holds. Exit status: 0 done, 1 usage error,
// 2 a condition was not met in time or the window did not answer, 3 no main window.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/driver/book_window_ops.h"
#include "tools/driver/control_map.h"
#include "tools/driver/window_ops.h"

using namespace tonvia_driver;

namespace {

enum Status { kDone = 0, kUsage = 1, kFailed = 2, kNoWindow = 3 };

void PrintUtf8(const std::wstring& text, FILE* stream = stdout) {
  if (!text.empty()) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], size,
                        nullptr, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), stream);
  }
  fflush(stream);
}

void PrintLine(const std::wstring& text) { PrintUtf8(text + L"\n"); }

Status Fail(const std::wstring& message, Status status = kFailed) {
  PrintUtf8(L"tonvia-driver: " + message + L"\n", stderr);
  return status;
}

std::wstring Escaped(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\r') out += L"\\r";
    else if (c == L'\n') out += L"\\n";
    else if (c == L'\\') out += L"\\\\";
    else out += c;
  }
  return out;
}

// Types a key with Ctrl held into a control as the keyboard does: as input of the system, in
// order, so that the control's thread reads Ctrl down when it takes the key (posted key messages
// carry no key state). The driver shares the control's input state while it is attached to its
// thread, and so can bring its window to the front and give the control the focus.
bool TypeWithCtrl(HWND control, WORD key) {
  const DWORD thread = GetWindowThreadProcessId(control, nullptr);
  if (!AttachThreadInput(GetCurrentThreadId(), thread, TRUE)) return false;
  SetForegroundWindow(GetAncestor(control, GA_ROOT));
  SetFocus(control);
  INPUT inputs[4] = {};
  const WORD keys[4] = {VK_CONTROL, key, key, VK_CONTROL};
  for (int i = 0; i < 4; ++i) {
    inputs[i].type = INPUT_KEYBOARD;
    inputs[i].ki.wVk = keys[i];
    inputs[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
  }
  const bool sent = SendInput(4, inputs, sizeof(INPUT)) == 4 && GetFocus() == control;
  AttachThreadInput(GetCurrentThreadId(), thread, FALSE);
  return sent;
}

class Session {
 public:
  Status Run(std::vector<std::wstring> args) {
    args_ = std::move(args);
    next_ = 0;
    while (next_ < args_.size()) {
      const std::wstring command = args_[next_++];
      const Status status = RunOne(command);
      if (status != kDone) return status;
    }
    return kDone;
  }

 private:
  bool Take(std::wstring& value) {
    if (next_ >= args_.size()) return false;
    value = args_[next_++];
    return true;
  }

  bool TakeNumber(double& value) {
    std::wstring text;
    if (!Take(text)) return false;
    wchar_t* end = nullptr;
    value = wcstod(text.c_str(), &end);
    return end && *end == 0 && !text.empty() && value >= 0;
  }

  bool MainWindow() {
    if (!main_ || !IsWindow(main_)) main_ = FindTopLevel(MainWindowTitle().c_str());
    return main_ != nullptr;
  }

  Status TakeRow(const tonvia::ControlRow*& row) {
    std::wstring name;
    if (!Take(name)) return Fail(L"a control name is missing", kUsage);
    row = FindControlRow(name);
    if (!row) return Fail(L"unknown control " + name + L"; known:\n" + KnownControlNames(), kUsage);
    return kDone;
  }

  Status TakeControl(HWND& control) {
    const tonvia::ControlRow* row = nullptr;
    if (Status s = TakeRow(row); s != kDone) return s;
    if (!MainWindow()) return Fail(L"the main window is not open", kNoWindow);
    control = FindControl(main_, *row);
    if (!control) {
      return Fail(std::wstring(L"control ") + row->name + L" not found in the main window");
    }
    return kDone;
  }

  // The control is looked up while waiting: a window that has just been found may still be
  // creating its controls, or be the previous run's window on its way out.
  Status WaitText(const std::wstring& command) {
    const tonvia::ControlRow* row = nullptr;
    if (Status s = TakeRow(row); s != kDone) return s;
    std::wstring wanted;
    double seconds = 0;
    if (!Take(wanted) || !TakeNumber(seconds)) return Fail(command + L": TEXT SECS expected", kUsage);
    std::wstring text;
    const bool met = WaitUntil(seconds, [&] {
      HWND control = MainWindow() ? FindControl(main_, *row) : nullptr;
      if (!control || !ReadText(control, text)) return false;
      if (command == L"wait-has") return text.find(wanted) != std::wstring::npos;
      if (command == L"wait-is") return text == wanted;
      return text != wanted;
    });
    if (!met) return Fail(command + L" timed out; the field holds: " + Escaped(text));
    PrintLine(text);
    return kDone;
  }

  // Like WaitText, while measuring how long the main window takes to answer WM_GETTEXT.
  Status ProbeText(const std::wstring& command) {
    HWND control = nullptr;
    if (Status s = TakeControl(control); s != kDone) return s;
    std::wstring wanted;
    double seconds = 0;
    if (!Take(wanted) || !TakeNumber(seconds)) return Fail(command + L": TEXT SECS expected", kUsage);
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    double slowestMs = 0;
    std::wstring text;
    // Both reads are WM_GETTEXT round trips to the window's thread, so both are timed.
    auto timedRead = [&](HWND window, std::wstring& read) {
      QueryPerformanceCounter(&start);
      const bool answered = ReadText(window, read);
      QueryPerformanceCounter(&end);
      slowestMs = std::max(slowestMs, (end.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart);
      return answered;
    };
    for (;;) {
      std::wstring title;
      if (!timedRead(main_, title) || !timedRead(control, text)) {
        PrintLine(std::to_wstring(slowestMs));
        return Fail(L"the window did not answer WM_GETTEXT in time");
      }
      if (command == L"probe-has" && text.find(wanted) != std::wstring::npos) break;
      if (command == L"probe-is" && text == wanted) break;
      if (command == L"probe-not" && text != wanted) break;
      if (GetTickCount64() >= deadline) {
        PrintLine(std::to_wstring(slowestMs));
        return Fail(command + L" timed out; the field holds: " + Escaped(text.substr(0, 2000)));
      }
      Sleep(10);
    }
    PrintLine(std::to_wstring(slowestMs));
    PrintLine(text);
    return kDone;
  }

  Status PressKey(HWND control, const std::wstring& name) {
    const struct { const wchar_t* name; UINT key; bool ctrl; } keys[] = {
        {L"esc", VK_ESCAPE, false},   {L"tab", VK_TAB, false},       {L"enter", VK_RETURN, false},
        {L"space", VK_SPACE, false},  {L"ctrl+up", VK_UP, true},     {L"ctrl+down", VK_DOWN, true},
        {L"ctrl+0", '0', true}};
    for (const auto& k : keys) {
      if (name != k.name) continue;
      lastPost_ = GetTickCount64();
      if (k.ctrl) {
        return TypeWithCtrl(control, static_cast<WORD>(k.key)) ? kDone : Fail(L"key not delivered");
      }
      const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(k.key, MAPVK_VK_TO_VSC)) << 16;
      if (!PostMessageW(control, WM_KEYDOWN, k.key, scan | 1) ||
          !PostMessageW(control, WM_KEYUP, k.key, scan | 1 | (3u << 30)))
        return Fail(L"key not delivered");
      return kDone;
    }
    return Fail(L"unknown key " + name, kUsage);
  }

  // A control of the top-level window titled title, by its command id or its name in the
  // key-book window's table.
  Status TakeWindowControl(const std::wstring& command, HWND& control) {
    std::wstring title, id;
    if (!Take(title) || !Take(id)) return Fail(command + L": TITLE ID expected", kUsage);
    const tonvia::BookControlRow* row = FindBookControlRow(id);
    const long number = row ? static_cast<long>(row->id) : ParseId(id);
    if (number < 0) return Fail(command + L": TITLE ID expected", kUsage);
    HWND window = FindTopLevel(title.c_str());
    if (!window) return Fail(L"no window titled " + title);
    control = GetDlgItem(window, static_cast<int>(number));
    return control ? kDone : Fail(L"no control " + id + L" in the window " + title);
  }

  Status TakeBookControl(HWND& control) {
    std::wstring name;
    if (!Take(name)) return Fail(L"a key-book control name is missing", kUsage);
    const tonvia::BookControlRow* row = FindBookControlRow(name);
    if (!row) return Fail(L"unknown key-book control " + name + L"; known:\n" + KnownBookControlNames(), kUsage);
    HWND window = FindBookWindow();
    if (!window) return Fail(L"the key-book window is not open", kNoWindow);
    control = FindBookControl(window, *row);
    return control ? kDone : Fail(L"control " + name + L" not found in the key-book window");
  }

  Status RunBook(const std::wstring& command) {
    double number = 0;
    std::wstring text;
    HWND control = nullptr;
    if (command == L"book-gone") {
      if (!TakeNumber(number)) return Fail(L"book-gone SECS", kUsage);
      if (!WaitUntil(number, [] { return FindBookWindow() == nullptr; }))
        return Fail(L"the key-book window is still open");
      return kDone;
    }
    HWND window = FindBookWindow();
    if (command == L"book-focus") {
      if (!window) return Fail(L"the key-book window is not open", kNoWindow);
      PrintLine(FocusedBookControl(window));
      return kDone;
    }
    if (command == L"book-file") {
      const struct { const wchar_t* name; tonvia::BookFileRequest request; } requests[] = {
          {L"import", tonvia::BookFileRequest::ImportKeys},
          {L"export-keys", tonvia::BookFileRequest::ExportKeys},
          {L"export-history", tonvia::BookFileRequest::ExportHistory}};
      std::wstring path;
      if (!Take(text) || !Take(path)) return Fail(L"book-file import|export-keys|export-history PATH", kUsage);
      if (!window) return Fail(L"the key-book window is not open", kNoWindow);
      for (const auto& r : requests) {
        if (text == r.name)
          return SendFileRequest(window, r.request, path) ? kDone : Fail(L"the request was not taken");
      }
      return Fail(L"unknown file request " + text, kUsage);
    }
    if (Status s = TakeBookControl(control); s != kDone) return s;
    if (command == L"book-rows") {
      std::vector<std::wstring> rows;
      if (!ReadListRows(control, rows)) return Fail(L"the list could not be read");
      for (const std::wstring& row : rows) PrintLine(Escaped(row));
      return kDone;
    }
    if (command == L"book-select") {
      if (!TakeNumber(number)) return Fail(L"book-select BCTRL N", kUsage);
      return SelectListRow(control, static_cast<int>(number)) ? kDone : Fail(L"no such row");
    }
    return Fail(L"unknown command " + command, kUsage);
  }

  Status TakeMenuItem(int& id) {
    std::wstring item;
    if (!Take(item)) return Fail(L"a menu item is missing", kUsage);
    id = FindMenuCommand(item);
    if (id == 0) return Fail(L"unknown menu item " + item, kUsage);
    if (!MainWindow()) return Fail(L"the main window is not open", kNoWindow);
    return kDone;
  }

  Status RunMenuCommand(const std::wstring& command) {
    int id = 0;
    if (Status s = TakeMenuItem(id); s != kDone) return s;
    const UINT message = command == L"command" ? WM_COMMAND : WM_SYSCOMMAND;
    return PostMessageW(main_, message, id, 0) ? kDone : Fail(L"not delivered");
  }

  Status RunWindowCommand(const std::wstring& command) {
    std::wstring text;
    HWND control = nullptr;
    if (command == L"wait-window") {
      double seconds = 0;
      if (!Take(text) || !TakeNumber(seconds)) return Fail(L"wait-window TITLE SECS", kUsage);
      return WaitUntil(seconds, [&] {
               HWND window = FindTopLevel(text.c_str());
               return window && IsWindowVisible(window);
             })
                 ? kDone
                 : Fail(L"no window titled " + text + L" shown");
    }
    if (Status s = TakeWindowControl(command, control); s != kDone) return s;
    if (command == L"window-get") {
      if (!ReadText(control, text)) return Fail(L"the window did not answer");
      PrintLine(text);
      return kDone;
    }
    if (command == L"window-set") {
      if (!Take(text)) return Fail(L"window-set TITLE ID TEXT", kUsage);
      return WriteText(control, text) ? kDone : Fail(L"the window did not answer");
    }
    if (command == L"window-click") return Click(control) ? kDone : Fail(L"click not delivered");
    if (!Take(text)) return Fail(L"window-key TITLE ID KEY", kUsage);
    return PressKey(control, text);
  }

  Status RunOne(const std::wstring& command) {
    if (command == L"command" || command == L"syscommand")
      return RunMenuCommand(command);
    if (command == L"wait-window" || command == L"window-get" || command == L"window-set" ||
        command == L"window-click" || command == L"window-key")
      return RunWindowCommand(command);
    if (command.rfind(L"book-", 0) == 0) return RunBook(command);
    double number = 0;
    std::wstring text;
    HWND control = nullptr;
    if (command == L"find") {
      if (!TakeNumber(number)) return Fail(L"find SECS", kUsage);
      if (!WaitUntil(number, [&] { return MainWindow(); }))
        return Fail(L"no main window after waiting", kNoWindow);
      return kDone;
    }
    if (command == L"wait-visible") {
      if (!TakeNumber(number)) return Fail(L"wait-visible SECS", kUsage);
      if (!WaitUntil(number, [&] { return MainWindow() && IsWindowVisible(main_); }))
        return Fail(L"the main window was not shown in time", kNoWindow);
      return kDone;
    }
    if (command == L"click") {
      if (Status s = TakeControl(control); s != kDone) return s;
      return Click(control) ? kDone : Fail(L"click not delivered");
    }
    if (command == L"set") {
      if (Status s = TakeControl(control); s != kDone) return s;
      if (!Take(text)) return Fail(L"set CTRL TEXT", kUsage);
      return WriteText(control, text) ? kDone : Fail(L"the window did not answer");
    }
    if (command == L"get") {
      if (Status s = TakeControl(control); s != kDone) return s;
      if (!ReadText(control, text)) return Fail(L"the window did not answer");
      PrintLine(text);
      return kDone;
    }
    if (command == L"enabled") {
      if (Status s = TakeControl(control); s != kDone) return s;
      PrintLine(IsWindowEnabled(control) ? L"1" : L"0");
      return kDone;
    }
    if (command == L"wait-enabled") {
      if (Status s = TakeControl(control); s != kDone) return s;
      double seconds = 0;
      if (!TakeNumber(number) || !TakeNumber(seconds))
        return Fail(L"wait-enabled CTRL 0|1 SECS", kUsage);
      const bool wanted = number != 0;
      if (!WaitUntil(seconds, [&] { return (IsWindowEnabled(control) != 0) == wanted; }))
        return Fail(L"wait-enabled timed out");
      return kDone;
    }
    if (command == L"wait-has" || command == L"wait-is" || command == L"wait-not")
      return WaitText(command);
    if (command == L"probe-has" || command == L"probe-is" || command == L"probe-not")
      return ProbeText(command);
    if (command == L"key") {
      if (Status s = TakeControl(control); s != kDone) return s;
      if (!Take(text)) return Fail(L"key CTRL KEY", kUsage);
      return PressKey(control, text);
    }
    if (command == L"gone-ms") {
      if (!TakeNumber(number)) return Fail(L"gone-ms SECS", kUsage);
      if (!MainWindow()) return Fail(L"the main window is not open", kNoWindow);
      if (!WaitUntilEvery(number, 5, [&] { return !IsWindowVisible(main_); }))
        return Fail(L"the main window is still open");
      PrintLine(std::to_wstring(GetTickCount64() - lastPost_));
      main_ = nullptr;
      return kDone;
    }
    if (command == L"ping") {
      if (!TakeNumber(number)) return Fail(L"ping MS", kUsage);
      if (!MainWindow()) return Fail(L"the main window is not open", kNoWindow);
      double ms = 0;
      if (!Ping(main_, static_cast<UINT>(number), ms)) return Fail(L"the window did not answer in time");
      PrintLine(std::to_wstring(ms));
      return kDone;
    }
    if (command == L"close-box") {
      if (!Take(text) || !TakeNumber(number)) return Fail(L"close-box CAPTION SECS", kUsage);
      HWND box = nullptr;
      if (!WaitUntil(number, [&] { return (box = FindTopLevel(text.c_str(), L"#32770")) != nullptr; }))
        return Fail(L"no message box captioned " + text);
      std::wstring message;
      if (HWND label = GetDlgItem(box, 0xFFFF)) ReadText(label, message);
      PrintLine(message);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return kDone;
    }
    if (command == L"no-box") {
      if (!Take(text)) return Fail(L"no-box CAPTION", kUsage);
      if (FindTopLevel(text.c_str(), L"#32770")) return Fail(L"a message box captioned " + text + L" is open");
      return kDone;
    }
    if (command == L"say") {
      if (!Take(text)) return Fail(L"say TEXT", kUsage);
      PrintLine(text);
      return kDone;
    }
    if (command == L"stamp") {
      FILETIME now;
      GetSystemTimeAsFileTime(&now);
      const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
      // FILETIME counts 100 ns from 1601; Unix time counts seconds from 1970.
      const double unixSeconds = (ticks - 116444736000000000ULL) / 1e7;
      wchar_t buffer[64];
      swprintf(buffer, 64, L"%.3f", unixSeconds);
      PrintLine(buffer);
      return kDone;
    }
    if (command == L"close") {
      if (!MainWindow()) return Fail(L"the main window is not open", kNoWindow);
      lastPost_ = GetTickCount64();
      PostMessageW(main_, WM_CLOSE, 0, 0);
      return kDone;
    }
    if (command == L"close-title") {
      if (!Take(text)) return Fail(L"close-title TITLE", kUsage);
      HWND window = FindTopLevel(text.c_str());
      if (!window) return Fail(L"no window titled " + text);
      PostMessageW(window, WM_CLOSE, 0, 0);
      return kDone;
    }
    if (command == L"wait-gone") {
      if (!TakeNumber(number)) return Fail(L"wait-gone SECS", kUsage);
      if (!WaitUntil(number, [&] { return FindTopLevel(MainWindowTitle().c_str()) == nullptr; }))
        return Fail(L"the main window is still open");
      main_ = nullptr;
      return kDone;
    }
    if (command == L"state") {
      for (tonvia::Control shown : {tonvia::Control::DriveLetter, tonvia::Control::SongTitle,
                                    tonvia::Control::FullName, tonvia::Control::Results,
                                    tonvia::Control::StartButton, tonvia::Control::PageText}) {
        const tonvia::ControlRow& row = tonvia::RowOf(shown);
        if (!MainWindow()) return Fail(L"the main window is not open", kNoWindow);
        HWND field = FindControl(main_, row);
        if (!field || !ReadText(field, text)) text = L"<not found>";
        PrintLine(std::wstring(row.name) + L"=" + Escaped(text));
      }
      return kDone;
    }
    if (command == L"stats") {
      if (!MainWindow()) return Fail(L"the main window is not open", kNoWindow);
      ProcessFigures figures;
      if (!ReadProcessFigures(main_, figures)) return Fail(L"cannot read the process figures");
      PrintLine(L"cpu_ms=" + std::to_wstring(figures.cpuMs) +
                L" working_set_kb=" + std::to_wstring(figures.workingSetKb) +
                L" peak_working_set_kb=" + std::to_wstring(figures.peakWorkingSetKb) +
                L" private_kb=" + std::to_wstring(figures.privateKb) +
                L" handles=" + std::to_wstring(figures.handles) +
                L" gdi=" + std::to_wstring(figures.gdiObjects) +
                L" user=" + std::to_wstring(figures.userObjects) +
                L" windows=" + std::to_wstring(figures.windows));
      return kDone;
    }
    if (command == L"sleep") {
      if (!TakeNumber(number)) return Fail(L"sleep MS", kUsage);
      Sleep(static_cast<DWORD>(number));
      return kDone;
    }
    return Fail(L"unknown command " + command, kUsage);
  }

  std::vector<std::wstring> args_;
  size_t next_ = 0;
  HWND main_ = nullptr;
  ULONGLONG lastPost_ = 0;  // when the last key or close command was posted
};

std::wstring FromUtf8(const std::string& bytes) {
  if (bytes.empty()) return std::wstring();
  const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()),
                                       nullptr, 0);
  std::wstring text(size, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], size);
  return text;
}

int Serve(Session& session) {
  std::string line;
  for (int c; (c = fgetc(stdin)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::wstring> args;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      args.push_back(FromUtf8(line.substr(start, tab - start)));
    args.push_back(FromUtf8(line.substr(start)));
    line.clear();
    const Status status = session.Run(std::move(args));
    PrintLine(L"@@done " + std::to_wstring(status));
  }
  return kDone;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Text mode would turn every "\n" into "\r\n", so a field's "\r\n" would reach the reader
  // as "\r\r\n".
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  if (argc < 2) {
    Fail(L"usage: tonvia-driver COMMAND [ARGS] [COMMAND [ARGS]]...; see the source for the list",
         kUsage);
    return kUsage;
  }
  Session session;
  if (argc == 2 && std::wstring(argv[1]) == L"serve") return Serve(session);
  return session.Run(std::vector<std::wstring>(argv + 1, argv + argc));
}

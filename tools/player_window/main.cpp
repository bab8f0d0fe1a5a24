// player-window: stands in for a music player's main window in tests and the demo. It makes one
// top-level window of the given class and title and changes the title on command.
//
//   player-window CLASS [TITLE]
//
// Commands come on standard input, one per line (UTF-8); TEXT is the rest of the line, its blanks
// kept:
//   title TEXT        show TEXT as the title (and stop a marquee)
//   marquee MS TEXT   show TEXT scrolling like a marquee: every MS milliseconds the title turns
//                     one character further, its first character moving to its end (put the gap
//                     a player leaves between the end and the start into TEXT as blanks)
//   quit              close the window and end; the end of the input does the same
// Standard output gets "ready" once the window exists, then "ok MS" after each command is done,
// MS being the wall-clock time as Unix milliseconds (for latency figures); errors go to standard
// error. Exit status 0, or 1 for a usage error.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>

namespace {

const UINT kLineMessage = WM_APP + 1;  // lParam: a std::wstring* with one command line
const UINT_PTR kMarqueeTimer = 1;

std::wstring marquee;  // the text that is scrolling, in its current position

std::wstring FromUtf8(const std::string& bytes) {
  if (bytes.empty()) return std::wstring();
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(size, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], size);
  return text;
}

unsigned long long UnixMilliseconds() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const unsigned long long ticks =
      (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  const unsigned long long kUnixEpochTicks = 116444736000000000ULL;  // 1970 in 100 ns since 1601
  return (ticks - kUnixEpochTicks) / 10000;
}

// Shows title and announces the change to WinEvent hooks, as the system does for a player's
// window on Windows; docs/testing.md tells where the system itself does not.
void ShowTitle(HWND window, const std::wstring& title) {
  SetWindowTextW(window, title.c_str());
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_WINDOW, CHILDID_SELF);
}

// Moves the first character (both halves of a surrogate pair) to the end.
void TurnMarquee() {
  const std::size_t width =
      marquee.size() > 1 && IS_HIGH_SURROGATE(marquee[0]) && IS_LOW_SURROGATE(marquee[1]) ? 2 : 1;
  if (marquee.size() > width) marquee = marquee.substr(width) + marquee.substr(0, width);
}

void RunCommand(HWND window, const std::wstring& line) {
  const std::size_t blank = line.find(L' ');
  const std::wstring command = line.substr(0, blank);
  const std::wstring rest = blank == std::wstring::npos ? L"" : line.substr(blank + 1);
  if (command == L"title") {
    KillTimer(window, kMarqueeTimer);
    ShowTitle(window, rest);
  } else if (command == L"marquee") {
    wchar_t* end = nullptr;
    const unsigned long period = wcstoul(rest.c_str(), &end, 10);
    if (period == 0 || *end != L' ') {
      fwprintf(stderr, L"player-window: marquee MS TEXT expected\n");
      return;
    }
    marquee = end + 1;
    ShowTitle(window, marquee);
    SetTimer(window, kMarqueeTimer, period, nullptr);
  } else if (command == L"quit") {
    DestroyWindow(window);
    return;
  } else {
    fwprintf(stderr, L"player-window: unknown command %ls\n", command.c_str());
    return;
  }
  printf("ok %llu\n", UnixMilliseconds());
  fflush(stdout);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kLineMessage: {
      const std::unique_ptr<std::wstring> line(reinterpret_cast<std::wstring*>(lParam));
      RunCommand(window, *line);
      return 0;
    }
    case WM_TIMER:
      if (wParam == kMarqueeTimer) {
        TurnMarquee();
        ShowTitle(window, marquee);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Reads standard input with ReadFile rather than the C library, whose stream lock a blocked read
// would hold while the program exits. Hands each line to the window; closes it at the end.
DWORD WINAPI ReadCommands(void* parameter) {
  const HWND window = static_cast<HWND>(parameter);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  std::string line;
  char buffer[512];
  DWORD count = 0;
  while (ReadFile(input, buffer, sizeof buffer, &count, nullptr) && count > 0) {
    for (DWORD i = 0; i < count; ++i) {
      if (buffer[i] != '\n') {
        line += buffer[i];
        continue;
      }
      if (!line.empty() && line.back() == '\r') line.pop_back();
      auto text = std::make_unique<std::wstring>(FromUtf8(line));
      line.clear();
      if (PostMessageW(window, kLineMessage, 0, reinterpret_cast<LPARAM>(text.get())))
        text.release();
    }
  }
  PostMessageW(window, WM_CLOSE, 0, 0);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2 || argc > 3) {
    fwprintf(stderr, L"usage: player-window CLASS [TITLE]\n");
    return 1;
  }
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = argv[1];
  if (!RegisterClassExW(&windowClass)) {
    fwprintf(stderr, L"player-window: cannot register the class %ls\n", argv[1]);
    return 1;
  }
  const HWND window = CreateWindowExW(0, argv[1], argc == 3 ? argv[2] : L"", WS_OVERLAPPEDWINDOW,
                                      CW_USEDEFAULT, CW_USEDEFAULT, 360, 120, nullptr, nullptr,
                                      windowClass.hInstance, nullptr);
  if (!window) {
    fwprintf(stderr, L"player-window: cannot create the window\n");
    return 1;
  }
  ShowWindow(window, SW_SHOWNOACTIVATE);
  // The reader blocks in ReadFile until input comes; the process ends it when it exits.
  const HANDLE reader = CreateThread(nullptr, 0, ReadCommands, window, 0, nullptr);
  if (!reader) {
    fwprintf(stderr, L"player-window: cannot start reading commands\n");
    return 1;
  }
  CloseHandle(reader);
  printf("ready\n");
  fflush(stdout);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

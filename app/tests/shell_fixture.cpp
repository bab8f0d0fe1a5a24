#include "app/tests/shell_fixture.h"

#include <ole2.h>

#include <fstream>
#include <iterator>

#include "app/keyboard.h"

namespace tonvia {

std::vector<RecordedWarning> ShellTest::warnings_;

void ShellTest::RecordWarning(const char* text, const char* caption) {
  HWND main = ThreadWindowOfClass("TonviaMainWindow");
  warnings_.push_back({text, caption, main && IsWindowVisible(main)});
}

void ShellTest::SetUp() {
  OleInitialize(nullptr);
  warnings_.clear();
  folder_ = tempFolder_.Path();
  settingsFile_ = folder_ + "vazada.ini";
  tutorial_ = std::make_unique<TutorialWindow>(windows_);
}

void ShellTest::TearDown() {
  main_.reset();
  tutorial_.reset();
  Pump();
  OleUninitialize();
}

bool ShellTest::CreateMainWindow() {
  ShellSettings settings;
  settings.settingsLocations = {settingsFile_, fallbackFile_};
  settings.showWarning = RecordWarning;
  main_ = std::make_unique<MainWindow>(settings, windows_, *tutorial_);
  return main_->Create();
}

std::string ShellTest::ReadSettingsFile() const {
  std::ifstream file(settingsFile_, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void ShellTest::WriteSettingsFile(const std::string& bytes) const {
  std::ofstream file(settingsFile_, std::ios::binary);
  file << bytes;
}

void ShellTest::Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) continue;
    if (PretranslateKeyboard(msg, windows_)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

namespace {

struct ClassSearch {
  const char* windowClass;
  HWND first;
  int count;
};

BOOL CALLBACK MatchClass(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<ClassSearch*>(param);
  char name[64] = {};
  GetClassNameA(window, name, sizeof(name));
  if (std::string(name) == search->windowClass) {
    if (!search->first) search->first = window;
    ++search->count;
  }
  return TRUE;
}

ClassSearch SearchThreadWindows(const char* windowClass) {
  ClassSearch search{windowClass, nullptr, 0};
  EnumThreadWindows(GetCurrentThreadId(), MatchClass, reinterpret_cast<LPARAM>(&search));
  return search;
}

}  // namespace

HWND ThreadWindowOfClass(const char* windowClass) { return SearchThreadWindows(windowClass).first; }

int CountThreadWindowsOfClass(const char* windowClass) { return SearchThreadWindows(windowClass).count; }

std::string WindowText(HWND window) {
  int length = GetWindowTextLengthA(window);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), length + 1)));
  return text;
}

void ExpectCentredWithOuterSize(HWND window, int width, int height) {
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.right - outer.left, width);
  EXPECT_EQ(outer.bottom - outer.top, height);
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
}

}  // namespace tonvia

#include "players/win/window_title_source.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "win/code_page.h"

namespace tonvia {

namespace {

// Titles longer than this are read cut; players' titles stay far below it.
const int kMaxTitleUnits = 1024;
// Long enough for every class name of the table.
const int kMaxClassNameBytes = 64;

// The hooks of the started sources: the hook's callback gets no pointer of its own, only the
// hook. An event that comes after its source stopped finds nothing here and is dropped.
std::mutex hooksLock;
std::vector<std::pair<HWINEVENTHOOK, WindowTitleSource*>> hooks;

void Register(HWINEVENTHOOK hook, WindowTitleSource* source) {
  const std::lock_guard<std::mutex> lock(hooksLock);
  hooks.emplace_back(hook, source);
}

void Unregister(HWINEVENTHOOK hook) {
  const std::lock_guard<std::mutex> lock(hooksLock);
  hooks.erase(std::remove_if(hooks.begin(), hooks.end(),
                             [hook](const auto& entry) { return entry.first == hook; }),
              hooks.end());
}

WindowTitleSource* SourceOf(HWINEVENTHOOK hook) {
  const std::lock_guard<std::mutex> lock(hooksLock);
  for (const auto& entry : hooks) {
    if (entry.first == hook) return entry.second;
  }
  return nullptr;
}

// The window's title in the ANSI code page (936), which the program's texts are in. The whole
// title is converted at once, so a marquee's rotation never splits a character.
Text ReadTitle(HWND window) {
  // For another process's window this reads the title the system keeps, without sending the
  // window a message, so a player that hangs cannot hang us.
  wchar_t wide[kMaxTitleUnits];
  const int units = GetWindowTextW(window, wide, kMaxTitleUnits);
  if (units <= 0) return Text();
  return WideToAnsi(std::wstring(wide, static_cast<std::size_t>(units)));
}

const PlayerRow* PlayerOfWindow(HWND window) {
  if (GetAncestor(window, GA_PARENT) != GetDesktopWindow()) return nullptr;
  char className[kMaxClassNameBytes];
  const int length = GetClassNameA(window, className, kMaxClassNameBytes);
  return length > 0 ? PlayerForClass(Text(className, static_cast<std::size_t>(length))) : nullptr;
}

}  // namespace

WindowTitleSource::WindowTitleSource(Callback onSong) : onSong_(std::move(onSong)) {}

WindowTitleSource::~WindowTitleSource() { Stop(); }

bool WindowTitleSource::Start() {
  if (running_) return hook_.Valid();
  running_ = true;
  // Our own windows' titles are of no interest, and the main window's fields change often.
  hook_.Reset(SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                              OnWinEvent, 0, 0,
                              WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
  if (hook_) Register(hook_.get(), this);
  return hook_.Valid();
}

void WindowTitleSource::Stop() {
  if (hook_) Unregister(hook_.get());
  hook_.Close();
  watches_.clear();
  running_ = false;
}

void WindowTitleSource::Poll() {
  if (!running_) return;
  std::vector<std::pair<HWND, const PlayerRow*>> windows;
  for (const PlayerRow& player : kPlayers) {
    for (HWND window = nullptr;
         (window = FindWindowExA(nullptr, window, player.windowClass, nullptr)) != nullptr;) {
      windows.emplace_back(window, &player);
    }
  }
  // Windows that have gone are forgotten, so a new window that gets the same handle starts
  // afresh.
  for (auto watch = watches_.begin(); watch != watches_.end();) {
    const bool present = std::any_of(windows.begin(), windows.end(), [&](const auto& window) {
      return window.first == watch->first;
    });
    watch = present ? std::next(watch) : watches_.erase(watch);
  }
  for (const auto& [window, player] : windows) {
    if (!running_) return;  // the callback stopped the source
    Examine(window, *player);
  }
}

void CALLBACK WindowTitleSource::OnWinEvent(HWINEVENTHOOK hook, DWORD, HWND window, LONG object,
                                            LONG child, DWORD, DWORD) {
  if (!window || object != OBJID_WINDOW || child != CHILDID_SELF) return;
  WindowTitleSource* source = SourceOf(hook);
  if (!source) return;
  if (const PlayerRow* player = PlayerOfWindow(window)) source->Examine(window, *player);
}

void WindowTitleSource::Examine(HWND window, const PlayerRow& player) {
  auto watch = watches_.find(window);
  if (watch == watches_.end() || &watch->second.player() != &player)
    watch = watches_.insert_or_assign(window, TitleWatch(player)).first;
  const std::optional<PlayerSong> song = watch->second.Offer(ReadTitle(window));
  // The callback may stop the source or handle messages that examine windows again, so nothing
  // of the map is used after it.
  if (song) onSong_(player, *song);
}

}  // namespace tonvia

#include "app/lyric_folder_watch.h"

#include "win/folder_search.h"

namespace tonvia {
namespace {

// A new file (created or renamed into the folder) and every write to one: the writes keep
// restarting the settle time while the player is still writing.
constexpr DWORD kChangeFilter =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

// Whether a lyric file of the folder is open for writing: an open that denies other writers is
// then refused with a sharing violation.
bool LyricFileBeingWritten(const Text& folder, const Text& lyricPattern) {
  for (FolderSearch search(lyricPattern); search.HasEntry(); search.Next()) {
    const WIN32_FIND_DATAA& entry = search.Entry();
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const Text path = folder + TextFromBytes(entry.cFileName, sizeof entry.cFileName);
    const KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid() && GetLastError() == ERROR_SHARING_VIOLATION) return true;
  }
  return false;
}

}  // namespace

void LyricFolderWatch::Watch(const Text& folder, const Text& lyricPattern) {
  if (folder == folder_ && Armed()) return;
  Release();
  folder_ = folder;
  lyricPattern_ = lyricPattern;
  if (folder.empty()) return;
  change_ = FindFirstChangeNotificationA(folder.c_str(), FALSE, kChangeFilter);
  if (change_ == INVALID_HANDLE_VALUE) return;
  quit_.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  ++generation_;
  ended_ = false;
  if (quit_.Valid()) thread_.Reset(CreateThread(nullptr, 0, Run, this, 0, nullptr));
  if (!thread_.Valid()) Release();
}

void LyricFolderWatch::Release() {
  if (thread_.Valid()) {
    SetEvent(quit_.get());
    WaitForSingleObject(thread_.get(), INFINITE);
    thread_.Close();
  }
  quit_.Close();
  if (change_ != INVALID_HANDLE_VALUE) {
    FindCloseChangeNotification(change_);
    change_ = INVALID_HANDLE_VALUE;
  }
  if (settling_) KillTimer(window_, kLyricSettleTimerId);
  settling_ = false;
}

// The watch thread: one posted message per change notification until it is told to quit. The
// members it reads are set before it starts and left alone until Release has joined it.
DWORD WINAPI LyricFolderWatch::Run(void* self) {
  auto* watch = static_cast<LyricFolderWatch*>(self);
  const HANDLE handles[] = {watch->quit_.get(), watch->change_};
  while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
    PostMessageA(watch->window_, kLyricFolderChangedMessage, watch->generation_, 0);
    if (!FindNextChangeNotification(watch->change_)) break;
  }
  watch->ended_ = true;
  return 0;
}

void LyricFolderWatch::Changed(WPARAM generation) {
  if (!thread_.Valid() || generation != generation_) return;
  // The same timer id replaces a pending settle: the pass waits for a pause in the changes.
  if (SetTimer(window_, kLyricSettleTimerId, kSettleMs, nullptr)) settling_ = true;
}

bool LyricFolderWatch::Settled() {
  KillTimer(window_, kLyricSettleTimerId);
  const bool due = settling_;
  settling_ = false;
  // A file still open for writing is left to the change its writer makes when it closes the
  // file (or to the next tick): a pass now could not delete it.
  return due && !LyricFileBeingWritten(folder_, lyricPattern_);
}

}  // namespace tonvia

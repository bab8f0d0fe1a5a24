// An open folder search (FindFirstFileA / FindNextFileA), closed when it goes out of scope.
// Win32 only.
#pragma once

#include <windows.h>

#include "text/text.h"

namespace tonvia {

class FolderSearch {
 public:
  explicit FolderSearch(const Text& pattern)
      : handle_(FindFirstFileA(pattern.c_str(), &entry_)) {}
  ~FolderSearch() {
    if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
  }
  FolderSearch(const FolderSearch&) = delete;
  FolderSearch& operator=(const FolderSearch&) = delete;

  bool HasEntry() const { return handle_ != INVALID_HANDLE_VALUE && !done_; }
  const WIN32_FIND_DATAA& Entry() const { return entry_; }
  void Next() { done_ = !FindNextFileA(handle_, &entry_); }

 private:
  WIN32_FIND_DATAA entry_{};
  HANDLE handle_;
  bool done_ = false;
};

}  // namespace tonvia

// Owner of one kernel handle: an event, a thread or a file. Null and INVALID_HANDLE_VALUE (what
// CreateFile gives on failure) both mean none. Win32 only.
#pragma once

#include <windows.h>

namespace tonvia {

class KernelHandle {
 public:
  explicit KernelHandle(HANDLE handle = nullptr) : handle_(handle) {}
  KernelHandle(const KernelHandle&) = delete;
  KernelHandle& operator=(const KernelHandle&) = delete;
  ~KernelHandle() { Close(); }

  HANDLE get() const { return handle_; }
  bool Valid() const { return handle_ && handle_ != INVALID_HANDLE_VALUE; }

  void Reset(HANDLE handle) {
    Close();
    handle_ = handle;
  }

  // Closes the handle now; false when closing failed (for a file: its last writes may be lost).
  bool Close() {
    if (!Valid()) return true;
    const bool closed = CloseHandle(handle_) != FALSE;
    handle_ = nullptr;
    return closed;
  }

 private:
  HANDLE handle_;
};

}  // namespace tonvia

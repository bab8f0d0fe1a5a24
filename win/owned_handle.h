// Owner of one system handle: closes it when the owner goes or takes another. Traits names the
// handle type, tells which values mean none, and closes a handle (true when that succeeded).
// Win32 only.
#pragma once

#include <windows.h>

namespace tonvia {

// Traits of a handle type whose only none value is null, closed by closer (which takes the
// handle as Closable, a type the handle converts to).
template <typename H, typename Closable, BOOL(WINAPI* closer)(Closable)>
struct NullIsNoneTraits {
  using Handle = H;
  static bool Valid(H handle) { return handle != nullptr; }
  static bool Close(H handle) { return closer(handle) != FALSE; }
};

template <typename Traits>
class OwnedHandle {
 public:
  using Handle = typename Traits::Handle;

  explicit OwnedHandle(Handle handle = Handle()) : handle_(handle) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle() { Close(); }

  Handle get() const { return handle_; }
  bool Valid() const { return Traits::Valid(handle_); }
  explicit operator bool() const { return Valid(); }

  void Reset(Handle handle = Handle()) {
    Close();
    handle_ = handle;
  }

  // Closes the handle now; false when closing failed (for a file: its last writes may be lost).
  bool Close() {
    if (!Valid()) return true;
    const bool closed = Traits::Close(handle_);
    handle_ = Handle();
    return closed;
  }

 private:
  Handle handle_;
};

}  // namespace tonvia

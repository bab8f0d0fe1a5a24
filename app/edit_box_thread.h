// An edit box on a thread of its own, for the page field. An edit box measures every line of a
// text it takes or gives up, a cost linear in the text's length that reaches seconds for a page
// of megabytes (docs/performance.md), and holds the thread that writes it all that time. Here
// that thread is not the window's: the window thread hands each read and write over
// (app/window_field_store.h) and goes on handling its messages until the box's thread has done
// it. The box's thread handles the box's own messages, its keystrokes by the same keyboard rules
// (app/keyboard.h). Win32 only.
#pragma once

#include <windows.h>

#include <functional>

#include "win/kernel_handle.h"

namespace tonvia {

class EditBoxThread {
 public:
  EditBoxThread() = default;
  EditBoxThread(const EditBoxThread&) = delete;
  EditBoxThread& operator=(const EditBoxThread&) = delete;
  // Ends the thread. Its box, a child of another thread's window, goes with that window.
  ~EditBoxThread();

  // Starts the thread, which makes the box with create, a child of the system window root;
  // handles this thread's messages until the box is made (making a child sends its parent
  // messages). Null when the thread or the box cannot be made.
  HWND StartHandlingMessages(HWND root, std::function<HWND()> create);

  // Runs work (a read or write of the box) on the box's thread and handles this thread's
  // messages until it is done. Work is done in the order it is handed over: work handed over
  // by a handler that runs meanwhile waits for the work it interrupted.
  void RunHandlingMessages(const std::function<void()>& work);

  // Destroys the box on its own thread, once the work handed over before is done, answering
  // only messages sent from other threads meanwhile. The box's parent calls it as it goes (on
  // WM_DESTROY, before its children go): a window that goes destroys its children, and a child
  // of another thread is then destroyed from within whatever its thread is doing. An edit box
  // taking a long text ends with a change notice to its parent, a wait in which that destruction
  // would be carried out, and would then go on with its state freed.
  void DestroyBox();

  // True while work waits for the box's thread: until it is done the box answers no message,
  // so the window leaves it alone (it takes no focus meanwhile).
  bool Busy() const { return waiting_ > 0; }

 private:
  // Work for the box's thread, posted to it as kEditBoxWorkMessage with lParam pointing here.
  struct WorkRequest {
    const std::function<void()>* work;
    HANDLE done;
  };

  // Posts work to the box's thread, which sets request.done once it is done; false when it
  // cannot be handed over. The request must live until then.
  bool HandOver(const WorkRequest& request) const;
  static DWORD WINAPI Loop(void* self);

  HWND root_ = nullptr;
  HWND box_ = nullptr;
  std::function<HWND()> create_;
  DWORD threadId_ = 0;
  KernelHandle thread_;
  KernelHandle started_;
  int waiting_ = 0;
};

}  // namespace tonvia

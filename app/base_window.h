// The base of the program's top-level window classes: the window finds its object through
// GWLP_USERDATA, set when the window is first created (WM_NCCREATE), and every message goes to
// the object's one HandleMessage. The windows are centred on the screen with a fixed outer size.
#pragma once

#include <windows.h>

#include "app/program_resources.h"

namespace tonvia {

// Creates a top-level window of a registered class: fixed frame with caption, system menu and
// minimise box, centred on the screen, with exactly this outer size. createParam reaches
// WM_NCCREATE. Null when the window cannot be made.
HWND CreateCentredWindow(const char* className, const char* title, int width, int height,
                         void* createParam);

// T derives from BaseWindow<T> and defines LRESULT HandleMessage(UINT, WPARAM, LPARAM), which
// sees every message from WM_NCCREATE to WM_NCDESTROY with hwnd() set.
template <typename T>
class BaseWindow {
 public:
  HWND hwnd() const { return hwnd_; }

 protected:
  BaseWindow() = default;
  BaseWindow(const BaseWindow&) = delete;
  BaseWindow& operator=(const BaseWindow&) = delete;
  // T destroys its open window in its own destructor, while the members its handler uses live.
  ~BaseWindow() = default;

  // Registers the class (with the program icon) and creates the window, still hidden. False
  // when either fails.
  bool CreateCentred(const char* className, const char* title, int width, int height) {
    if (!RegisterProgramClass(GetModuleHandleA(nullptr), className, WindowProc, true)) return false;
    return CreateCentredWindow(className, title, width, height, static_cast<T*>(this)) != nullptr;
  }

  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd_, message, wParam, lParam);
  }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    T* self = nullptr;
    if (message == WM_NCCREATE) {
      self = static_cast<T*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
      self->hwnd_ = hwnd;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
      self = reinterpret_cast<T*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);
    const LRESULT result = self->HandleMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      self->hwnd_ = nullptr;
    }
    return result;
  }

  HWND hwnd_ = nullptr;
};

}  // namespace tonvia

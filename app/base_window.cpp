#include "app/base_window.h"

namespace tonvia {

HWND CreateCentredWindow(const char* className, const char* title, int width, int height,
                         void* createParam) {
  constexpr DWORD kStyle =
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  HWND hwnd = CreateWindowExA(WS_EX_APPWINDOW, className, title, kStyle, left, top, width, height,
                              nullptr, nullptr, GetModuleHandleA(nullptr), createParam);
  if (!hwnd) return nullptr;
  // Creation may adjust the outer size (to the screen or the smallest size the system tracks);
  // the window's size is fixed, so it is set once more.
  RECT outer;
  GetWindowRect(hwnd, &outer);
  if (outer.right - outer.left != width || outer.bottom - outer.top != height) {
    SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return hwnd;
}

}  // namespace tonvia

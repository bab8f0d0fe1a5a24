#include "tests/support/test_window.h"

namespace tonvia::test_support {

HWND CreateTestWindow(const char* className, WNDPROC proc, HWND parent) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = className;
  RegisterClassA(&windowClass);  // fails harmlessly when already registered
  const DWORD style = parent == HWND_MESSAGE ? 0 : WS_OVERLAPPEDWINDOW;
  return CreateWindowA(className, "", style, 0, 0, 300, 200, parent, nullptr, windowClass.hInstance,
                       nullptr);
}

}  // namespace tonvia::test_support

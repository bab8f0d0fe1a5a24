// A window of the test thread with a window procedure of the test's own, for tests of code that
// handles or sends it messages.
#pragma once

#include <windows.h>

namespace tonvia::test_support {

// Registers className (once per process) with proc and creates a window of it: a message-only
// window for HWND_MESSAGE, else a hidden top-level window that can have children. Null on failure.
HWND CreateTestWindow(const char* className, WNDPROC proc, HWND parent);

}  // namespace tonvia::test_support

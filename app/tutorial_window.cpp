#include "app/tutorial_window.h"

#include "app/program_resources.h"

namespace tonvia {
namespace {

constexpr char kClassName[] = "TonviaTutorialWindow";
constexpr char kPictureClassName[] = "TonviaPictureBox";

// The picture box sits slightly above and left of the client area so it covers it whole.
constexpr int kPictureLeft = -2, kPictureTop = -8, kPictureWidth = 608, kPictureHeight = 456;

// Draws the bitmap at its own size from the box's top-left corner, without scaling.
void DrawPicture(HDC dc, HBITMAP picture) {
  BITMAP info;
  if (!picture || !GetObjectA(picture, sizeof(info), &info)) return;
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return;
  HGDIOBJ old = SelectObject(memory, picture);
  BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

}  // namespace

TutorialWindow::~TutorialWindow() {
  if (hwnd()) DestroyWindow(hwnd());
  ReleasePicture();
}

void TutorialWindow::ReleasePicture() {
  if (picture_) DeleteObject(picture_);
  picture_ = nullptr;
}

void TutorialWindow::Open() {
  if (hwnd()) {
    if (IsIconic(hwnd())) ShowWindow(hwnd(), SW_RESTORE);
    SetForegroundWindow(hwnd());
    SetActiveWindow(hwnd());
    return;
  }
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!RegisterProgramClass(instance, kPictureClassName, PictureProc, false) ||
      !CreateCentred(kClassName, "设置教程", kWidth, kHeight)) {
    return;
  }
  picture_ = LoadTutorialBitmap();
  pictureBox_ = CreateWindowExA(0, kPictureClassName, "图片框1", WS_CHILD | WS_VISIBLE, kPictureLeft, kPictureTop,
                                kPictureWidth, kPictureHeight, hwnd(), nullptr, instance, nullptr);
  SetWindowLongPtrA(pictureBox_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(picture_));
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
}

LRESULT TutorialWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    windows_.Opened(hwnd());
  } else if (message == WM_NCDESTROY) {
    pictureBox_ = nullptr;
    ReleasePicture();
    windows_.Closed(hwnd());
  }
  return DefaultHandling(message, wParam, lParam);
}

LRESULT CALLBACK TutorialWindow::PictureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    DrawPicture(dc, reinterpret_cast<HBITMAP>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)));
    EndPaint(hwnd, &paint);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace tonvia

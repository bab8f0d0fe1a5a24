// The dialog "记下我唱的调": the singer's own key for the current song. It shows the title, an
// edit box with the key saved for it (or empty), OK and Cancel; Enter is OK, Esc is Cancel. OK
// saves the key in the book (an empty one removes the entry) and closes; when the book cannot
// take it now, the dialog stays open and says why. At most one is open; opening it again, for
// whichever song, brings it forward for that song.
#pragma once

#include <windows.h>

#include <functional>

#include "app/base_window.h"
#include "app/open_windows.h"
#include "app/program_book.h"

namespace tonvia {

class MyKeyDialog : public BaseWindow<MyKeyDialog> {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 190;
  // The dialog's title (code page 936), by which the driver finds it.
  static constexpr char kTitle[] = "记下我唱的调";

  // saved runs after a key was saved or removed, with the song's title.
  MyKeyDialog(OpenWindows& windows, ProgramBook& book, std::function<void(const Text&)> saved)
      : windows_(windows), book_(book), saved_(std::move(saved)) {}
  ~MyKeyDialog();

  // Opens the dialog for the song with this title (code page 936).
  void Open(const Text& title);

  HWND keyBox() const { return keyBox_; }

 private:
  friend class BaseWindow<MyKeyDialog>;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void Fill();
  void Confirm();
  void Tell(const char* problem);

  OpenWindows& windows_;
  ProgramBook& book_;
  std::function<void(const Text&)> saved_;
  Text title_;
  HWND titleLabel_ = nullptr;
  HWND keyBox_ = nullptr;
  HWND okButton_ = nullptr;
  HWND cancelButton_ = nullptr;
  HWND statusLabel_ = nullptr;
};

}  // namespace tonvia

// The key-book window "曲库": the singer's keys as a list with a search box that filters as
// one types, an edit of the selected key, delete, import and export; the play history as a list
// with export. A top-level window without owner, like the tutorial window; at most one is open,
// and opening it again brings the open one forward. A book that cannot be used leaves only the
// text that says why.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/base_window.h"
#include "app/book_window_layout.h"
#include "app/open_windows.h"
#include "app/program_book.h"

namespace tonvia {

class BookWindow : public BaseWindow<BookWindow> {
 public:
  static constexpr int kWidth = 596;
  static constexpr int kHeight = 500;
  // The most rows either list shows; the search box narrows my keys to the ones wanted.
  static constexpr std::size_t kListedRows = 1000;

  // book outlives the window.
  BookWindow(OpenWindows& windows, ProgramBook& book);
  ~BookWindow();

  // Makes the window afresh, or refreshes, restores and brings forward the open one. Opened
  // from the main window, which is then open too.
  void Open();

  HWND control(BookControl control) const { return controls_[static_cast<int>(control)]; }

 private:
  friend class BaseWindow<BookWindow>;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void OnCommand(int id, int code);
  void OnFileRequestHandlingMessages(BookFileRequest request, const Text& path);
  void ReloadKeys();
  void ReloadHistory();
  void ShowSelectedKey();
  void SaveSelectedKey(const Text& key);
  void SetStatus(const Text& text);
  int SelectedKeyRow() const;

  OpenWindows& windows_;
  ProgramBook& book_;
  HWND controls_[kBookControlCount] = {};
  std::vector<MyKeyEntry> keys_;  // the rows of the keys list, in its order (code page 936)
  bool fileBusy_ = false;         // an import or export runs
};

}  // namespace tonvia

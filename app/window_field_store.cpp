#include "app/window_field_store.h"

namespace tonvia {

void WindowFieldStore::Bind(Field field, HWND box, EditBoxThread* boxThread) {
  boxes_[field].hwnd = box;
  boxes_[field].thread = boxThread;
}

void WindowFieldStore::OnChanged(Field field, std::function<void()> handler) {
  boxes_[field].handler = std::move(handler);
}

Text WindowFieldStore::Read(Field field) const {
  auto it = boxes_.find(field);
  if (it == boxes_.end() || !it->second.hwnd) return Text();
  const HWND hwnd = it->second.hwnd;
  Text text;
  OnBoxThreadHandlingMessages(it->second.thread, [hwnd, &text] {
    const int length = GetWindowTextLengthA(hwnd);
    if (length <= 0) return;
    text.resize(static_cast<std::size_t>(length) + 1);
    const int copied = GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  });
  return text;
}

void WindowFieldStore::Write(Field field, const Text& text) {
  Change(field, [&text](HWND box) { SetWindowTextA(box, text.c_str()); });
}

void WindowFieldStore::Append(Field field, const Text& text) {
  Change(field, [&text](HWND box) {
    const int end = GetWindowTextLengthA(box);
    SendMessageA(box, EM_SETSEL, end, end);
    SendMessageA(box, EM_SCROLLCARET, 0, 0);
    // FALSE: the insertion leaves no undo record.
    SendMessageA(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  });
}

void WindowFieldStore::Change(Field field, const std::function<void(HWND box)>& change) {
  auto it = boxes_.find(field);
  if (it == boxes_.end() || !it->second.hwnd) return;
  const HWND hwnd = it->second.hwnd;
  ++it->second.replacing;
  OnBoxThreadHandlingMessages(it->second.thread, [&change, hwnd] { change(hwnd); });
  // Found again: a handler run while a box on its own thread did the change may have closed the
  // window, which unbinds every box.
  it = boxes_.find(field);
  if (it == boxes_.end()) return;
  --it->second.replacing;
  RaiseChanged(field);
}

void WindowFieldStore::OnEditChanged(Field field) {
  auto it = boxes_.find(field);
  if (it != boxes_.end() && it->second.replacing == 0) RaiseChanged(field);
}

void WindowFieldStore::OnBoxThreadHandlingMessages(EditBoxThread* boxThread, const std::function<void()>& work) {
  if (boxThread) {
    boxThread->RunHandlingMessages(work);
  } else {
    work();
  }
}

void WindowFieldStore::RaiseChanged(Field field) {
  auto it = boxes_.find(field);
  if (it == boxes_.end() || !it->second.handler) return;
  // A copy: the handler may replace itself while it runs.
  std::function<void()> handler = it->second.handler;
  handler();
}

}  // namespace tonvia

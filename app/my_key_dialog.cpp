#include "app/my_key_dialog.h"

#include <vector>

#include "app/keyboard.h"
#include "app/window_ids.h"

namespace tonvia {
namespace {

constexpr char kClassName[] = "TonviaMyKeyDialog";

struct ControlPlace {
  CommandId id;
  const char* className;
  DWORD style;
  DWORD exStyle;
  int left, top, width, height;
  const char* text;
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// In creation order, which is also the tab order of the tab stops.
constexpr ControlPlace kPlaces[] = {
    {CommandId::MyKeyTitle, "STATIC", kChild | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0, 12, 12, 326, 20, ""},
    {CommandId::MyKeyBox, "EDIT", kChild | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 12, 40,
     326, 24, ""},
    {CommandId::MyKeyOk, "BUTTON", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 166, 104, 80, 28, "确定"},
    {CommandId::MyKeyCancel, "BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 258, 104, 80, 28, "取消"},
    {CommandId::MyKeyStatus, "STATIC", kChild | SS_LEFT | SS_NOPREFIX, 0, 12, 72, 326, 28, ""},
};

// Where each of the book's answers to a write leaves the singer.
const char* ProblemOf(WriteResult result) {
  switch (result) {
    case WriteResult::Done: return nullptr;
    case WriteResult::Busy: return "曲库正被另一个程序写入，请稍后再按确定。";
    case WriteResult::Rejected: return "这个调太长了（最多 1000 个字），没有记下。";
    case WriteResult::Unavailable: return "曲库无法使用，没有记下。";
  }
  return nullptr;
}

}  // namespace

MyKeyDialog::~MyKeyDialog() {
  if (hwnd()) DestroyWindow(hwnd());
}

void MyKeyDialog::Open(const Text& title) {
  title_ = title;
  if (!hwnd()) {
    if (!CreateCentred(kClassName, kTitle, kWidth, kHeight)) return;
    CreateControls();
  }
  Fill();
  if (IsIconic(hwnd())) ShowWindow(hwnd(), SW_RESTORE);
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
  SetFocus(keyBox_);
  SendMessageA(keyBox_, EM_SETSEL, 0, -1);
}

void MyKeyDialog::CreateControls() {
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (const ControlPlace& place : kPlaces) {
    HWND control = CreateWindowExA(place.exStyle, place.className, place.text, place.style, place.left,
                                   place.top, place.width, place.height, hwnd(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)),
                                   GetModuleHandleA(nullptr), nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  titleLabel_ = GetDlgItem(hwnd(), static_cast<int>(CommandId::MyKeyTitle));
  keyBox_ = GetDlgItem(hwnd(), static_cast<int>(CommandId::MyKeyBox));
  okButton_ = GetDlgItem(hwnd(), static_cast<int>(CommandId::MyKeyOk));
  cancelButton_ = GetDlgItem(hwnd(), static_cast<int>(CommandId::MyKeyCancel));
  statusLabel_ = GetDlgItem(hwnd(), static_cast<int>(CommandId::MyKeyStatus));
}

void MyKeyDialog::Fill() {
  SetWindowTextA(titleLabel_, ("歌名：" + title_).c_str());
  SetWindowTextA(keyBox_, book_.MyKeyFor(title_).value_or(Text()).c_str());
  Tell(book_.Ready() ? "" : "曲库无法使用：这首歌的调记不下来。");
}

void MyKeyDialog::Tell(const char* problem) { SetWindowTextA(statusLabel_, problem); }

void MyKeyDialog::Confirm() {
  const int length = GetWindowTextLengthA(keyBox_);
  std::string key(static_cast<std::size_t>(length) + 1, '\0');
  key.resize(static_cast<std::size_t>(GetWindowTextA(keyBox_, key.data(), length + 1)));
  if (const char* problem = ProblemOf(book_.SetMyKey(title_, key))) {
    Tell(problem);
    return;
  }
  const Text title = title_;
  DestroyWindow(hwnd());
  saved_(title);
}

LRESULT MyKeyDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      windows_.Opened(hwnd());
      break;
    case WM_NCDESTROY:
      titleLabel_ = keyBox_ = okButton_ = cancelButton_ = statusLabel_ = nullptr;
      windows_.Closed(hwnd());
      break;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == static_cast<int>(CommandId::MyKeyOk)) {
        Confirm();
      } else if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == static_cast<int>(CommandId::MyKeyCancel)) {
        DestroyWindow(hwnd());
      }
      return 0;
    case DM_GETDEFID:  // Enter presses OK (app/keyboard.h)
      return MAKELRESULT(static_cast<int>(CommandId::MyKeyOk), DC_HASDEFID);
    case WM_NEXTDLGCTL:  // Tab and Shift+Tab (app/keyboard.h)
      MoveFocusAmong({keyBox_, okButton_, cancelButton_}, wParam != 0);
      return 0;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace tonvia

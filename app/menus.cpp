#include "app/menus.h"

#include <windowsx.h>

namespace tonvia {
namespace {

// The box's own window procedure and the commands, kept on the box while our menu replaces its own.
constexpr char kOwnProcProperty[] = "TonviaOwnProc";
constexpr char kCommandsProperty[] = "TonviaMenuCommands";

int Id(CommandId id) { return static_cast<int>(id); }

// The edit control's standard items, as its own menu has them.
struct EditItem {
  CommandId id;
  const char* text;
};
constexpr EditItem kEditItems[] = {
    {CommandId::UndoItem, "撤消(&U)"},     {CommandId::CutItem, "剪切(&T)"},
    {CommandId::CopyItem, "复制(&C)"},     {CommandId::PasteItem, "粘贴(&P)"},
    {CommandId::DeleteItem, "删除(&D)"},   {CommandId::SelectAllItem, "全选(&A)"},
};

// Whether an edit item can be chosen in box now, by the edit control's own rules.
bool EditItemEnabled(HWND box, CommandId id) {
  DWORD start = 0, end = 0;
  SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const bool selection = start != end;
  const bool writable = (GetWindowLongA(box, GWL_STYLE) & ES_READONLY) == 0;
  const DWORD length = static_cast<DWORD>(GetWindowTextLengthA(box));
  switch (id) {
    case CommandId::UndoItem: return writable && SendMessageA(box, EM_CANUNDO, 0, 0) != 0;
    case CommandId::CutItem:
    case CommandId::DeleteItem: return writable && selection;
    case CommandId::CopyItem: return selection;
    case CommandId::PasteItem: return writable && IsClipboardFormatAvailable(CF_TEXT);
    case CommandId::SelectAllItem: return length > 0 && !(start == 0 && end >= length);
    default: return false;
  }
}

// Does an edit item's work in box; false for any other id.
bool RunEditItem(HWND box, int id) {
  switch (static_cast<CommandId>(id)) {
    case CommandId::UndoItem: SendMessageA(box, WM_UNDO, 0, 0); return true;
    case CommandId::CutItem: SendMessageA(box, WM_CUT, 0, 0); return true;
    case CommandId::CopyItem: SendMessageA(box, WM_COPY, 0, 0); return true;
    case CommandId::PasteItem: SendMessageA(box, WM_PASTE, 0, 0); return true;
    case CommandId::DeleteItem: SendMessageA(box, WM_CLEAR, 0, 0); return true;
    case CommandId::SelectAllItem: SendMessageA(box, EM_SETSEL, 0, -1); return true;
    default: return false;
  }
}

UINT StateFlag(bool enabled) { return enabled ? MF_ENABLED : MF_GRAYED; }

// Opens the menu at the mouse, or at the box's corner when the keyboard asked for it
// (Shift+F10 or the menu key: no position), and does what was chosen.
void ShowResultsMenu(HWND box, LPARAM where, const MenuCommands& commands) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (std::size_t i = 0; i < std::size(kEditItems); ++i) {
    // The standard menu's separators: after Undo, and before Select All.
    if (i == 1 || i + 1 == std::size(kEditItems)) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    const EditItem& item = kEditItems[i];
    AppendMenuA(menu, MF_STRING | StateFlag(EditItemEnabled(box, item.id)), Id(item.id), item.text);
  }
  commands.AppendRows(menu, kResultsMenu);
  POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
  if (where == -1) {
    at = POINT{0, 0};
    ClientToScreen(box, &at);
  }
  SetFocus(box);
  const int chosen =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, box, nullptr);
  DestroyMenu(menu);
  if (chosen != 0 && !RunEditItem(box, chosen)) commands.Run(chosen);
}

LRESULT CALLBACK ResultsBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto ownProc = reinterpret_cast<WNDPROC>(GetPropA(box, kOwnProcProperty));
  const auto* commands = static_cast<const MenuCommands*>(GetPropA(box, kCommandsProperty));
  if (message == WM_CONTEXTMENU && commands) {
    ShowResultsMenu(box, lParam, *commands);
    return 0;
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ownProc));
    RemovePropA(box, kOwnProcProperty);
    RemovePropA(box, kCommandsProperty);
  }
  return CallWindowProcA(ownProc, box, message, wParam, lParam);
}

}  // namespace

void MenuCommands::Add(CommandId id, std::function<void()> run, std::function<bool()> enabled) {
  handlers_[Id(id)] = Handler{std::move(run), std::move(enabled)};
}

const MenuCommands::Handler* MenuCommands::Find(int id) const {
  const auto found = handlers_.find(id);
  return found == handlers_.end() ? nullptr : &found->second;
}

bool MenuCommands::Run(int id) const {
  const Handler* handler = Find(id);
  if (!handler) return false;
  if (Enabled(*handler)) handler->run();
  return true;
}

void MenuCommands::AppendRows(HMENU menu, MenuPlace place) const {
  bool first = true;
  for (const MenuRow& row : kMenuRows) {
    const Handler* handler = Find(Id(row.id));
    if (!handler || !(row.places & place)) continue;
    if (first) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    first = false;
    AppendMenuA(menu, MF_STRING | StateFlag(Enabled(*handler)), Id(row.id), row.text);
  }
}

void MenuCommands::UpdateRows(HMENU menu, MenuPlace place) const {
  for (const MenuRow& row : kMenuRows) {
    const Handler* handler = Find(Id(row.id));
    if (handler && (row.places & place)) {
      EnableMenuItem(menu, Id(row.id), MF_BYCOMMAND | StateFlag(Enabled(*handler)));
    }
  }
}

void AddToSystemMenu(HWND window, const MenuCommands& commands) {
  if (HMENU menu = GetSystemMenu(window, FALSE)) commands.AppendRows(menu, kSystemMenu);
}

void UseResultsMenu(HWND box, const MenuCommands& commands) {
  const LONG_PTR ownProc = GetWindowLongPtrA(box, GWLP_WNDPROC);
  if (!ownProc || !SetPropA(box, kOwnProcProperty, reinterpret_cast<HANDLE>(ownProc)) ||
      !SetPropA(box, kCommandsProperty, const_cast<MenuCommands*>(&commands))) {
    return;
  }
  SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ResultsBoxProc));
}

}  // namespace tonvia

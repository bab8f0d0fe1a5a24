// The main window's menus: the commands of our menu rows (app/menu_rows.h) with their handlers,
// the rows added to the system menu, and the results box's right-click menu (the edit control's
// standard items, then ours). A command runs the same way from either menu, from WM_COMMAND or
// WM_SYSCOMMAND with its id (the driver's way in). Win32 only.
#pragma once

#include <windows.h>

#include <functional>
#include <map>

#include "app/menu_rows.h"

namespace tonvia {

class MenuCommands {
 public:
  // The handler of a row's command; enabled, when given, tells whether the item can be chosen
  // now (otherwise it is greyed and does nothing). A row without a handler is left out of the
  // menus.
  void Add(CommandId id, std::function<void()> run, std::function<bool()> enabled = nullptr);

  // Runs the command with this id when it is one of ours and enabled; false when it is not ours.
  bool Run(int id) const;

  // Appends a separator and the rows of place to menu, greyed where they cannot be chosen now.
  void AppendRows(HMENU menu, MenuPlace place) const;
  // Greys or enables the rows of place already in menu, as they can be chosen now.
  void UpdateRows(HMENU menu, MenuPlace place) const;

 private:
  struct Handler {
    std::function<void()> run;
    std::function<bool()> enabled;
  };
  const Handler* Find(int id) const;
  bool Enabled(const Handler& handler) const { return !handler.enabled || handler.enabled(); }

  std::map<int, Handler> handlers_;
};

// Adds our rows to window's system menu.
void AddToSystemMenu(HWND window, const MenuCommands& commands);

// Gives an edit box our right-click menu in place of its own, for as long as the box lives;
// commands outlives the box.
void UseResultsMenu(HWND box, const MenuCommands& commands);

}  // namespace tonvia

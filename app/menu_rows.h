// Our items of the results box's right-click menu and of the main window's system menu, once:
// each row's command id (app/window_ids.h), its text and the menus it is in, in menu order. The
// main window gives each command its handler (app/menus.h); the driver runs them by id.
#pragma once

#include "app/window_ids.h"

namespace tonvia {

// The menus a row is in (flags).
enum MenuPlace : unsigned {
  kResultsMenu = 1,  // the results box's right-click menu, after the standard edit items
  kSystemMenu = 2,   // the main window's system menu, after the system's own items
};

struct MenuRow {
  CommandId id;
  const char* text;  // code page 936
  unsigned places;
};

inline constexpr MenuRow kMenuRows[] = {
    {CommandId::SaveMyKey, "记下我唱的调…", kResultsMenu | kSystemMenu},
    {CommandId::ShiftUp, "升半音", kResultsMenu | kSystemMenu},
    {CommandId::ShiftDown, "降半音", kResultsMenu | kSystemMenu},
    {CommandId::ShiftReset, "原调", kResultsMenu | kSystemMenu},
    {CommandId::OpenBook, "曲库…", kResultsMenu | kSystemMenu},
    {CommandId::About, "关于 Tonvia…", kSystemMenu},
};

}  // namespace tonvia

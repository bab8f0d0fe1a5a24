// Where the driver finds Tonvia's controls: the main window's title, and each control by its
// command id, looked up by name in the window's own control table (app/main_window_layout.h).
#pragma once

#include <windows.h>

#include <string>

#include "app/main_window_layout.h"
#include "app/menu_rows.h"

namespace tonvia_driver {

// The main window's title, widened from the window's own ASCII title.
const std::wstring& MainWindowTitle();

// Looks a control up by its English name or its name in the window layout; nullptr when unknown.
const tonvia::ControlRow* FindControlRow(const std::wstring& name);

// Lists the known names, for the usage text.
std::wstring KnownControlNames();

// The control of mainWindow with the row's command id; nullptr when there is none.
HWND FindControl(HWND mainWindow, const tonvia::ControlRow& row);

// A menu command by the text of its row (app/menu_rows.h) or by its number (decimal or 0x
// hexadecimal, any id of app/window_ids.h); 0 when it is neither.
int FindMenuCommand(const std::wstring& textOrNumber);

// A number, decimal or 0x hexadecimal; -1 when the text is not one.
long ParseId(const std::wstring& text);

}  // namespace tonvia_driver

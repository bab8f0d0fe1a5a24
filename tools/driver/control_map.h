// Where the driver finds Tonvia's controls: the main window's title, and each control by its
// command id, looked up by name in the window's own control table (app/main_window_layout.h).
#pragma once

#include <windows.h>

#include <string>

#include "app/main_window_layout.h"

namespace tonvia_driver {

// The main window's title, widened from the window's own ASCII title.
const std::wstring& MainWindowTitle();

// Looks a control up by its English name or its name in the window layout; nullptr when unknown.
const tonvia::ControlRow* FindControlRow(const std::wstring& name);

// Lists the known names, for the usage text.
std::wstring KnownControlNames();

// The control of mainWindow with the row's command id; nullptr when there is none.
HWND FindControl(HWND mainWindow, const tonvia::ControlRow& row);

}  // namespace tonvia_driver

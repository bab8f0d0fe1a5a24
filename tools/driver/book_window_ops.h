// The driver's way into the key-book window (app/book_window_layout.h): its controls by name,
// the rows of its lists, a row selected, and the file requests that stand in for the file
// dialogs. Reading or selecting a list row lends the list memory in the program's process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/book_window_layout.h"

namespace tonvia_driver {

HWND FindBookWindow();

// A control by the driver's name for it; nullptr when the name is unknown.
const tonvia::BookControlRow* FindBookControlRow(const std::wstring& name);
std::wstring KnownBookControlNames();
HWND FindBookControl(HWND bookWindow, const tonvia::BookControlRow& row);

// The driver's name of the book window's control that has the focus; empty when none has.
std::wstring FocusedBookControl(HWND bookWindow);

// Each row of a list, its cells joined by tabs. False when the program does not answer.
bool ReadListRows(HWND list, std::vector<std::wstring>& rows);
bool SelectListRow(HWND list, int row);

// Asks the window to import from or export to path (sent in code page 936) as after its file
// dialog. False when the window did not take the request.
bool SendFileRequest(HWND bookWindow, tonvia::BookFileRequest request, const std::wstring& path);

}  // namespace tonvia_driver

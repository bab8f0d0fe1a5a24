// The box "关于 Tonvia", opened from the main window's system menu: the program's version and
// what it uses at this moment, the key-database site, the key book and the settings file.
// Win32 only.
#pragma once

#include <windows.h>

#include "app/program_book.h"
#include "text/text.h"
#include "win/settings.h"

namespace tonvia {

inline constexpr char kAboutCaption[] = "关于 Tonvia";

// The box's text (code page 936), each value read afresh: the site as the lookup uses it (the
// default address when the settings name none), the book's path as the program opens it, and
// the file the settings are read from, noted when it does not exist yet.
Text AboutText(const Settings& settings, const ProgramBook& book);

// Shows the text in a message box, modal to owner. Its message loop goes on delivering the
// owner's timer messages, so detection runs on while the box is open.
void ShowAboutBox(HWND owner, const Text& text);

}  // namespace tonvia

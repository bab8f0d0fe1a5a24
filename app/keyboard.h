// The keyboard rules of the system's windows, applied to every message before it is dispatched,
// by the message loop and by every wait that handles messages (the page fetch):
// - Esc closes the system window that holds the focus, whichever control has it;
// - Tab and Shift+Tab ask that window to move the focus to its next or previous tab stop
//   (WM_NEXTDLGCTL, wParam 0 or 1);
// - Ctrl+Up, Ctrl+Down and Ctrl+0 go to that window as the menu commands that shift the current
//   song a semitone up, a semitone down or back to its key (app/menu_rows.h), from whichever
//   control has the focus;
// - Enter presses the default button of a window that has one (it answers DM_GETDEFID: the
//   dialog "记下我唱的调");
// - everything else, Enter and Space included, goes to the focused control as it is: the main
//   window has no default button, so Enter presses none there, the several-line boxes take it as
//   a new line, and Space on a focused button clicks it.
#pragma once

#include <windows.h>

#include <vector>

#include "app/open_windows.h"

namespace tonvia {

// True when msg was consumed.
bool PretranslateKeyboard(const MSG& msg, const OpenWindows& windows);

// Moves the focus from the control that has it to the next (or previous) of stops that is
// enabled, wrapping around; from anywhere else to the first (or last). An edit box that gets the
// focus has its whole text selected, as in a dialog.
void MoveFocusAmong(const std::vector<HWND>& stops, bool backwards);

}  // namespace tonvia

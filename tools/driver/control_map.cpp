#include "tools/driver/control_map.h"

#include <cstring>

namespace tonvia_driver {

const std::wstring& MainWindowTitle() {
  static const std::wstring title(tonvia::kMainWindowTitle,
                                  tonvia::kMainWindowTitle + std::strlen(tonvia::kMainWindowTitle));
  return title;
}

const tonvia::ControlRow* FindControlRow(const std::wstring& name) {
  for (const tonvia::ControlRow& row : tonvia::kControls) {
    if (name == row.name || name == row.layoutName) return &row;
  }
  return nullptr;
}

std::wstring KnownControlNames() {
  std::wstring names;
  for (const tonvia::ControlRow& row : tonvia::kControls) {
    names += L"  ";
    names += row.name;
    names += L" (";
    names += row.layoutName;
    names += L")\n";
  }
  return names;
}

HWND FindControl(HWND mainWindow, const tonvia::ControlRow& row) {
  return GetDlgItem(mainWindow, tonvia::ControlId(row.control));
}

}  // namespace tonvia_driver

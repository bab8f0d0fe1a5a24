#include "tools/driver/control_map.h"

namespace tonvia_driver {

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

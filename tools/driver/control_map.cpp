#include "tools/driver/control_map.h"

#include <cstring>
#include <cwchar>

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

long ParseId(const std::wstring& text) {
  wchar_t* end = nullptr;
  const long id = std::wcstol(text.c_str(), &end, 0);
  return !text.empty() && end && *end == 0 && id >= 0 ? id : -1;
}

int FindMenuCommand(const std::wstring& textOrNumber) {
  for (const tonvia::MenuRow& row : tonvia::kMenuRows) {
    wchar_t text[256] = {};
    MultiByteToWideChar(CP_ACP, 0, row.text, -1, text, 255);
    if (textOrNumber == text) return static_cast<int>(row.id);
  }
  const long id = ParseId(textOrNumber);
  return id > 0 ? static_cast<int>(id) : 0;
}

}  // namespace tonvia_driver

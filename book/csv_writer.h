// CSV as spreadsheet programs read it: UTF-8 with a byte order mark (without one they take the
// system's code page), rows ended by CRLF, a field quoted when it holds a comma, a quote or a
// line break, with its quotes doubled.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tonvia {

class CsvWriter {
 public:
  CsvWriter() : text_("\xEF\xBB\xBF") {}

  void Row(std::initializer_list<std::string_view> fields);

  // The text written since the last call (the first time with the byte order mark).
  std::string Take() {
    std::string taken;
    taken.swap(text_);
    return taken;
  }

 private:
  std::string text_;
};

}  // namespace tonvia

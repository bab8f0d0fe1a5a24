#include "book/csv_writer.h"

namespace tonvia {

void CsvWriter::Row(std::initializer_list<std::string_view> fields) {
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) text_ += ',';
    first = false;
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
      text_ += field;
      continue;
    }
    text_ += '"';
    for (char c : field) {
      if (c == '"') text_ += '"';
      text_ += c;
    }
    text_ += '"';
  }
  text_ += "\r\n";
}

}  // namespace tonvia

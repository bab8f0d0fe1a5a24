// What the key-book window tells the singer, in UTF-8: after an import, how many rows were
// taken and skipped and why, or why nothing was imported; why the book cannot be used.
#pragma once

#include <string>

#include "book/key_book.h"
#include "book/key_table.h"

namespace tonvia {

std::string ImportReportText(const ImportReport& report);

// Why the book cannot be used, with SQLite's or the system's words (detail) when there are any.
// None: no path for the book was found.
std::string BookUnavailableText(BookProblem problem, const std::string& detail);

}  // namespace tonvia

// Reading a table of titles and keys that a singer keeps elsewhere (a spreadsheet saved as CSV
// or tab-separated text) for import into the book.
//
// The file is UTF-8, with or without a byte order mark, or GBK; the first line decides the
// separator (a tab in it: tab-separated, else commas). Fields may be quoted, with doubled quotes
// inside and line breaks kept. The first column is the title, the second the key; further
// columns are ignored, and a first row that names the columns is no data.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvia {

// Decodes GBK bytes to UTF-8; none when the bytes are not GBK. Given by the caller, since the
// conversion belongs to the system (code page 936 on Windows).
using GbkDecoder = std::function<std::optional<std::string>(std::string_view bytes)>;

enum class ImportOutcome {
  Done,           // rows taken (maybe none) and skipped rows reported
  CannotRead,     // the file could not be opened or read
  TooLarge,       // larger than kMaxImportBytes: not read
  Binary,         // holds zero bytes: no text
  Utf16,          // UTF-16 text (byte order mark): save it as UTF-8
  NotDecodable,   // neither UTF-8 nor GBK
  UnclosedQuote,  // a quote opened on `line` is never closed: the rows cannot be told apart
  Busy,           // another program is writing the book: try again
  Unavailable,    // the book cannot be written
};

enum class SkipReason { NoTitle, NoKey, TitleTooLong, KeyTooLong };

struct SkippedRow {
  std::size_t line;  // where the row starts, from 1
  SkipReason reason;
};

struct ImportReport {
  ImportOutcome outcome = ImportOutcome::Done;
  std::size_t line = 0;  // for UnclosedQuote
  std::size_t taken = 0;
  std::size_t skipped = 0;
  std::vector<SkippedRow> skippedListed;  // the first kMaxImportProblemsListed of them
};

struct KeyRow {
  std::string title;  // trimmed
  std::string key;    // trimmed
};

// The rows of a table file's bytes fit to import; skipped rows and failures in *report
// (taken stays 0: that is the book's to count).
std::vector<KeyRow> ReadKeyTable(std::string_view bytes, const GbkDecoder& decodeGbk,
                                 ImportReport* report);

}  // namespace tonvia

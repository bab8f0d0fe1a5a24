#include "book/key_table.h"

#include <algorithm>
#include <initializer_list>

#include "book/book_limits.h"
#include "book/title_key.h"
#include "book/utf8.h"

namespace tonvia {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

struct Row {
  std::size_t line;
  std::vector<std::string> cells;
};

// The text of the bytes as UTF-8, or the outcome that stops the import.
ImportOutcome Decode(std::string_view bytes, const GbkDecoder& decodeGbk, std::string* text) {
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    return ImportOutcome::Utf16;
  }
  if (bytes.find('\0') != std::string_view::npos) return ImportOutcome::Binary;
  const bool bom = bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
  if (bom) bytes.remove_prefix(kUtf8Bom.size());
  if (IsValidUtf8(bytes)) {
    text->assign(bytes);
    return ImportOutcome::Done;
  }
  std::optional<std::string> decoded;
  if (!bom && decodeGbk) decoded = decodeGbk(bytes);
  if (!decoded || !IsValidUtf8(*decoded)) return ImportOutcome::NotDecodable;
  *text = std::move(*decoded);
  return ImportOutcome::Done;
}

// Splits text into rows of cells; false with *openLine set when a quote is never closed.
bool SplitRows(const std::string& text, std::vector<Row>* rows, std::size_t* openLine) {
  const std::size_t firstLineEnd = std::min(text.find_first_of("\r\n"), text.size());
  const char separator = text.find('\t') < firstLineEnd ? '\t' : ',';
  std::size_t line = 1;
  Row row{line, {std::string()}};
  bool quoted = false;
  bool atFieldStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool lineBreak = c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          row.cells.back() += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        row.cells.back() += c;
        line += lineBreak;
      }
      continue;
    }
    if (c == '"' && atFieldStart) {
      quoted = true;
      *openLine = line;
      atFieldStart = false;
    } else if (c == separator) {
      row.cells.emplace_back();
      atFieldStart = true;
    } else if (c == '\r' && !lineBreak) {
      // the CR of a CRLF: the LF ends the row
    } else if (lineBreak) {
      rows->push_back(std::move(row));
      ++line;
      row = Row{line, {std::string()}};
      atFieldStart = true;
    } else {
      row.cells.back() += c;
      atFieldStart = false;
    }
  }
  if (quoted) return false;
  rows->push_back(std::move(row));
  return true;
}

bool IsOneOf(const std::string& cell, std::initializer_list<std::string_view> names) {
  const std::string key = TitleKey(cell);
  return std::find(names.begin(), names.end(), key) != names.end();
}

// A first row such as "title,key" or "歌名,我的调" (the book's own export) names the columns.
bool IsHeader(const Row& row) {
  return row.cells.size() >= 2 &&
         IsOneOf(row.cells[0], {"title", "song", u8"歌名", u8"歌曲", u8"曲名", u8"标题"}) &&
         IsOneOf(row.cells[1], {"key", u8"调", u8"基调", u8"我的调", u8"调性"});
}

void Skip(std::size_t line, SkipReason reason, ImportReport* report) {
  ++report->skipped;
  if (report->skippedListed.size() < kMaxImportProblemsListed) {
    report->skippedListed.push_back({line, reason});
  }
}

}  // namespace

std::vector<KeyRow> ReadKeyTable(std::string_view bytes, const GbkDecoder& decodeGbk,
                                 ImportReport* report) {
  std::vector<KeyRow> taken;
  std::string text;
  report->outcome = Decode(bytes, decodeGbk, &text);
  if (report->outcome != ImportOutcome::Done) return taken;
  std::vector<Row> rows;
  if (!SplitRows(text, &rows, &report->line)) {
    report->outcome = ImportOutcome::UnclosedQuote;
    return taken;
  }
  report->line = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (i == 0 && IsHeader(row)) continue;
    const std::string_view title = TrimBlanks(row.cells[0]);
    const std::string_view key = row.cells.size() > 1 ? TrimBlanks(row.cells[1]) : "";
    if (title.empty() && key.empty()) continue;  // a blank line
    if (title.empty()) {
      Skip(row.line, SkipReason::NoTitle, report);
    } else if (key.empty()) {
      Skip(row.line, SkipReason::NoKey, report);
    } else if (Utf8CharCount(title) > kMaxTitleChars) {
      Skip(row.line, SkipReason::TitleTooLong, report);
    } else if (Utf8CharCount(key) > kMaxKeyChars) {
      Skip(row.line, SkipReason::KeyTooLong, report);
    } else {
      taken.push_back({std::string(title), std::string(key)});
    }
  }
  return taken;
}

}  // namespace tonvia

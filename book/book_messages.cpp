#include "book/book_messages.h"

#include "book/book_limits.h"

namespace tonvia {
namespace {

const char* ReasonText(SkipReason reason) {
  switch (reason) {
    case SkipReason::NoTitle: return u8"没有歌名";
    case SkipReason::NoKey: return u8"没有调";
    case SkipReason::TitleTooLong: return u8"歌名太长";
    case SkipReason::KeyTooLong: return u8"调太长";
  }
  return "";
}

// Why nothing was imported; empty for a finished import.
std::string FailureText(const ImportReport& report) {
  switch (report.outcome) {
    case ImportOutcome::Done: return "";
    case ImportOutcome::CannotRead: return u8"读不了这个文件";
    case ImportOutcome::TooLarge:
      return u8"文件大于 " + std::to_string(kMaxImportBytes / (1024 * 1024)) + " MB";
    case ImportOutcome::Binary: return u8"这不是文本文件";
    case ImportOutcome::Utf16: return u8"这是 UTF-16 文本，请另存为 UTF-8 再导入";
    case ImportOutcome::NotDecodable: return u8"文件既不是 UTF-8 也不是 GBK 文本";
    case ImportOutcome::UnclosedQuote:
      return u8"第 " + std::to_string(report.line) + u8" 行的引号没有结束";
    case ImportOutcome::Busy: return u8"另一个程序正在写曲库，请稍后再试";
    case ImportOutcome::Unavailable: return u8"曲库现在不能写入";
  }
  return "";
}

const char* ProblemText(BookProblem problem) {
  switch (problem) {
    case BookProblem::None: return u8"设置里没有曲库文件的位置";
    case BookProblem::CannotWrite: return u8"曲库所在的文件夹或文件不能写入";
    case BookProblem::DiskFull: return u8"磁盘已满";
    case BookProblem::Locked: return u8"曲库正被另一个程序占用，请稍后再打开";
    case BookProblem::ForeignFile: return u8"曲库的文件是别的程序的数据库，没有动它";
    case BookProblem::CannotSetAside: return u8"曲库的文件已损坏，也没能移到一旁";
    case BookProblem::Failed: return u8"曲库的文件打不开";
  }
  return "";
}

}  // namespace

std::string BookUnavailableText(BookProblem problem, const std::string& detail) {
  std::string text = std::string(u8"曲库现在不能用：") + ProblemText(problem);
  if (!detail.empty()) text += u8"（" + detail + u8"）";
  return text + u8"。";
}

std::string ImportReportText(const ImportReport& report) {
  const std::string failure = FailureText(report);
  if (!failure.empty()) return u8"没有导入：" + failure + u8"。";
  std::string text = u8"导入了 " + std::to_string(report.taken) + u8" 行，跳过 " +
                     std::to_string(report.skipped) + u8" 行";
  if (report.skippedListed.empty()) return text + u8"。";
  text += u8"：";
  for (std::size_t i = 0; i < report.skippedListed.size(); ++i) {
    const SkippedRow& row = report.skippedListed[i];
    if (i > 0) text += u8"，";
    text += u8"第 " + std::to_string(row.line) + u8" 行" + ReasonText(row.reason);
  }
  if (report.skipped > report.skippedListed.size()) text += u8"，等";
  return text + u8"。";
}

}  // namespace tonvia

#include "app/book_steps.h"

#include "lookup/site_address.h"

namespace tonvia {

bool BookKeyLookup::RunHandlingMessages(FieldStore&, TickState& tick) const {
  if (const std::optional<Text> myKey = book_.MyKeyFor(tick.song)) {
    tick.resultsLead = kMyKeyLead + *myKey + kBlankLine;
  }
  if (tick.pageEmpty) {
    if (const std::optional<SavedAnswerText> saved = book_.SavedAnswerFor(SiteBaseAddress(settings_), tick.song)) {
      tick.insteadOfNotFound = saved->answer + kBlankLine + kSavedNoteBefore + saved->savedOn + kSavedNoteAfter;
    }
  }
  return true;
}

bool SiteAnswerKeeping::RunHandlingMessages(FieldStore&, TickState& tick) const {
  if (!tick.siteAnswer.empty()) book_.SaveAnswer(SiteBaseAddress(settings_), tick.song, tick.siteAnswer);
  return true;
}

bool PlayHistoryOutput::RunHandlingMessages(FieldStore& fields, TickState& tick) const {
  const Text shown = fields.Read(Field::Results);
  // A window that closed during the tick shows nothing: no song was shown to anyone.
  if (shown.empty()) return true;
  const KeySource source = !tick.resultsLead.empty()      ? KeySource::MyKey
                           : !tick.siteAnswer.empty()     ? KeySource::Site
                           : !tick.insteadOfNotFound.empty() ? KeySource::SavedAnswer
                                                          : KeySource::None;
  book_.AddPlay(tick.song, fields.Read(Field::FullName), shown, source);
  TellSetAsideBook(book_, fields);
  return true;
}

void TellSetAsideBook(ProgramBook& book, FieldStore& fields) {
  if (const std::optional<Text> notice = book.TakeSetAsideNotice()) {
    fields.Append(Field::Results, kBlankLine + *notice);
  }
}

}  // namespace tonvia

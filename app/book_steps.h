// The tick's steps over the key book (app/program_book.h): the singer's own key shown before
// the site's answer, the last answer with a key shown when the site gives nothing, those answers
// kept, and every detected song written to the play history. With nothing in the book for a
// song they change nothing the window shows. Each does at most a look-up or a write of the book
// (well below a millisecond); a write the book cannot take now is dropped. Win32 only.
#pragma once

#include "app/program_book.h"
#include "tick/tick.h"
#include "win/settings.h"

namespace tonvia {

// "我的调：" before a key the singer saved for the song.
inline constexpr char kMyKeyLead[] = "我的调：";
inline constexpr char kBlankLine[] = "\r\n\r\n";

// The note after a saved answer shown while the site gives nothing, around its date.
inline constexpr char kSavedNoteBefore[] = "（网站暂时连不上，以上是 ";
inline constexpr char kSavedNoteAfter[] = " 保存的结果）";

// A step over the book and the site the settings name (its answers are saved per site).
class BookAndSiteStep : public TickStep {
 public:
  BookAndSiteStep(ProgramBook& book, const Settings& settings) : book_(book), settings_(settings) {}

 protected:
  ProgramBook& book_;
  const Settings& settings_;
};

// A key step between the extraction and the presentation: gives the presentation the singer's
// own key as the results lead, and, when the page came empty, the answer saved for the song from
// this site with its note in place of the not-found message.
class BookKeyLookup : public BookAndSiteStep {
 public:
  using BookAndSiteStep::BookAndSiteStep;
  bool RunHandlingMessages(FieldStore& fields, TickState& tick) const override;
};

// After the presentation: keeps the site's answer, when it had a key, for the song and site.
class SiteAnswerKeeping : public BookAndSiteStep {
 public:
  using BookAndSiteStep::BookAndSiteStep;
  bool RunHandlingMessages(FieldStore& fields, TickState& tick) const override;
};

// An output step: adds the song to the play history with the results box's text and where it
// came from; then tells, once, of a damaged book set aside, in a line of the results box.
class PlayHistoryOutput : public TickStep {
 public:
  explicit PlayHistoryOutput(ProgramBook& book) : book_(book) {}
  bool RunHandlingMessages(FieldStore& fields, TickState& tick) const override;

 private:
  ProgramBook& book_;
};

// Appends the book's set-aside notice, when there is one to tell, to the results box.
void TellSetAsideBook(ProgramBook& book, FieldStore& fields);

}  // namespace tonvia

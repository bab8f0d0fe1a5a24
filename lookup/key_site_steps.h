// The key steps over the key-database site, the lookup pass in three: fetch the song's page,
// extract its key texts, present them (to a presenter, tick/presenter.h). A key source goes
// between them (it can add to or answer from the extracted key texts before they are
// presented). Win32 only.
#pragma once

#include "tick/presenter.h"
#include "tick/tick.h"
#include "win/settings.h"

namespace tonvia {

// Fetches the page of the tick's song from the site the settings name (read afresh) and writes
// its decoded text into the page field. Ends the tick when there is no song.
class SitePageFetch : public TickStep {
 public:
  explicit SitePageFetch(const Settings& settings) : settings_(settings) {}
  bool RunHandlingMessages(FieldStore& fields, TickState& tick) const override;

 private:
  const Settings& settings_;
};

// Cuts every paragraph between the key markers out of the page field, as the window shows it,
// into the tick's key texts; notes an empty page.
class KeyTextExtraction : public TickStep {
 public:
  bool RunHandlingMessages(FieldStore& fields, TickState& tick) const override;
};

// Formats the tick's key texts for the results box, or the not-found message when they do not
// hold the key word, after the tick's results lead (a text given in place of the not-found
// message replaces it), and hands them to the presenter with the tick's song.
class KeyTextPresentation : public TickStep {
 public:
  explicit KeyTextPresentation(ResultsPresenter& presenter) : presenter_(presenter) {}
  bool RunHandlingMessages(FieldStore& fields, TickState& tick) const override;

 private:
  ResultsPresenter& presenter_;
};

}  // namespace tonvia

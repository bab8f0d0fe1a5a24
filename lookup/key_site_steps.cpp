#include "lookup/key_site_steps.h"

#include "lookup/fetch_page.h"
#include "lookup/key_text.h"
#include "lookup/page_decode.h"
#include "lookup/results_fit.h"
#include "lookup/site_address.h"
#include "win/message_pump.h"

namespace tonvia {

namespace {

// Gives a text's buffer back to the system.
void Release(Text& text) { Text().swap(text); }

}  // namespace

// The page goes into its field and is read back from it by the next step, so a tick nested in
// the fetch's message processing sees and leaves the fields as the window shows them. The work
// on the page text runs aside, a cost linear in the page, so the window answers however large it
// is; so does giving the page's buffers back, which takes tens of milliseconds for a page of
// megabytes.
bool SitePageFetch::RunHandlingMessages(FieldStore& fields, TickState& tick) const {
  if (tick.song.empty()) return false;
  const Text address = SongPageAddress(SiteBaseAddress(settings_), tick.song);
  Text body = FetchPageHandlingMessages(address);
  Text page;
  RunAsideHandlingMessages([&] {
    page = DecodePageText(body);
    Release(body);
  });
  fields.Write(Field::PageText, page);
  RunAsideHandlingMessages([&] { Release(page); });
  return true;
}

bool KeyTextExtraction::RunHandlingMessages(FieldStore& fields, TickState& tick) const {
  Text pageShown = fields.Read(Field::PageText);
  const Text prefixMarker = fields.Read(Field::KeyPrefixMarker);
  const Text suffixMarker = fields.Read(Field::KeySuffixMarker);
  tick.pageEmpty = pageShown.empty();
  RunAsideHandlingMessages([&] {
    ExtractBetweenMarkers(pageShown, prefixMarker, suffixMarker, tick.keyTexts);
    Release(pageShown);
  });
  return true;
}

// Formatted in this tick's state (a nested tick has its own) and presented once.
bool KeyTextPresentation::RunHandlingMessages(FieldStore& fields, TickState& tick) const {
  Text results;
  RunAsideHandlingMessages([&] {
    const Text keyText = InsertBeforeEach(JoinKeyTexts(tick.keyTexts), kTitleBracket, kTitleBreak,
                                          kTitleBreakLimit);
    // The whole key text decides whether a key was found; only then is a text too long to
    // wrap at once cut for the box, so the window does not stand still.
    if (HasKeyWord(keyText)) {
      tick.siteAnswer = FitForResultsBox(keyText);
      results = tick.resultsLead + tick.siteAnswer;
    } else {
      results = tick.resultsLead +
                (tick.insteadOfNotFound.empty() ? Text(kNotFoundMessage) : tick.insteadOfNotFound);
    }
  });
  presenter_.PresentHandlingMessages(fields, tick.song, results);
  return true;
}

}  // namespace tonvia

#include "lookup/lookup_pass.h"

#include "lookup/fetch_page.h"
#include "lookup/key_text.h"
#include "win/message_pump.h"
#include "lookup/page_decode.h"
#include "lookup/results_fit.h"
#include "lookup/site_address.h"

namespace tonvia {

namespace {

// Gives a text's buffer back to the system.
void Release(Text& text) { Text().swap(text); }

}  // namespace

// The page goes into its field and is read back from it, so a tick nested in the fetch's message
// processing sees and leaves the fields as the window shows them. The key text is formatted in
// this frame (a nested lookup has its own) and written into the results box once. The work on the
// page text runs aside, a cost linear in the page, so the window answers however large it is; so
// does giving the page's buffers back, which takes tens of milliseconds for a page of megabytes.
void RunLookupPass(FieldStore& fields, const Settings& settings) {
  if (fields.Read(Field::SongTitle).empty()) return;

  const Text address =
      SongPageAddress(SiteBaseAddress(settings), fields.Read(Field::SongTitle));
  Text body = FetchPage(address);
  Text page;
  RunAsideHandlingMessages([&] {
    page = DecodePageText(body);
    Release(body);
  });
  fields.Write(Field::PageText, page);

  Text pageShown = fields.Read(Field::PageText);
  const Text prefixMarker = fields.Read(Field::KeyPrefixMarker);
  const Text suffixMarker = fields.Read(Field::KeySuffixMarker);
  Text results;
  RunAsideHandlingMessages([&] {
    Release(page);
    TextArray keyTexts;
    ExtractBetweenMarkers(pageShown, prefixMarker, suffixMarker, keyTexts);
    Release(pageShown);
    const Text keyText = InsertBeforeEach(JoinKeyTexts(keyTexts), kTitleBracket, kTitleBreak,
                                          kTitleBreakLimit);
    // The whole key text decides whether a key was found; only then is a text too long to
    // wrap at once cut for the box, so the window does not stand still.
    results = HasKeyWord(keyText) ? FitForResultsBox(keyText) : Text(kNotFoundMessage);
  });
  fields.Write(Field::Results, results);
}

}  // namespace tonvia

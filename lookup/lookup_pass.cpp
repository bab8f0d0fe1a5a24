#include "lookup/lookup_pass.h"

#include "lookup/fetch_page.h"
#include "lookup/key_text.h"
#include "lookup/page_decode.h"
#include "lookup/results_fit.h"
#include "lookup/site_address.h"

namespace tonvia {

// The page goes into its field and is read back from it, so a tick nested in the fetch's message
// processing sees and leaves the fields as the window shows them. The key text is formatted in
// this frame (a nested lookup has its own) and written into the results box once.
void RunLookupPass(FieldStore& fields, const char* settingsFile) {
  if (fields.Read(Field::SongTitle).empty()) return;

  const Text address =
      SongPageAddress(SiteBaseAddress(settingsFile), fields.Read(Field::SongTitle));
  fields.Write(Field::PageText, DecodePageText(FetchPage(address)));

  TextArray keyTexts;
  ExtractBetweenMarkers(fields.Read(Field::PageText), fields.Read(Field::KeyPrefixMarker),
                        fields.Read(Field::KeySuffixMarker), keyTexts);
  const Text keyText = InsertBeforeEach(JoinKeyTexts(keyTexts), kTitleBracket, kTitleBreak,
                                        kTitleBreakLimit);
  // The whole key text decides whether a key was found; only then is a text too long to wrap
  // at once cut for the box, so the window does not stand still.
  fields.Write(Field::Results,
               HasKeyWord(keyText) ? FitForResultsBox(keyText) : Text(kNotFoundMessage));
}

}  // namespace tonvia

#include "lookup/lookup_pass.h"

#include "lookup/fetch_page.h"
#include "lookup/key_text.h"
#include "lookup/page_decode.h"
#include "lookup/results_fit.h"
#include "lookup/site_address.h"

namespace tonvia {

// Every step reads its input from a field and writes its result into one, so a tick nested in
// the fetch's message processing sees and leaves the fields as the window shows them. The
// key-text list lives in this frame: a nested lookup has its own.
void RunLookupPass(FieldStore& fields, const char* settingsFile) {
  if (fields.Read(Field::SongTitle).empty()) return;

  const Text address =
      SongPageAddress(SiteBaseAddress(settingsFile), fields.Read(Field::SongTitle));
  fields.Write(Field::PageText, DecodePageText(FetchPage(address)));

  TextArray keyTexts;
  ExtractBetweenMarkers(fields.Read(Field::PageText), fields.Read(Field::KeyPrefixMarker),
                        fields.Read(Field::KeySuffixMarker), keyTexts);
  // A key text too long to wrap at once is shown cut, so the window does not stand still.
  fields.Write(Field::Results, FitForResultsBox(JoinKeyTexts(keyTexts)));

  fields.Write(Field::Results, InsertBeforeEach(fields.Read(Field::Results), kTitleBracket,
                                                kTitleBreak, kTitleBreakLimit));

  if (!HasKeyWord(fields.Read(Field::Results))) fields.Write(Field::Results, kNotFoundMessage);
}

}  // namespace tonvia

#include "lookup/page_decode.h"

#include "lookup/percent_decode.h"
#include "win/code_page.h"

namespace tonvia {

Text DecodePageText(const Text& pageText) { return Utf8BytesToAnsi(PercentDecode(pageText)); }

}  // namespace tonvia

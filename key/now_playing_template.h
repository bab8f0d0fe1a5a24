// The now-playing text from the user's template (key "格式" of section "输出" in the settings
// file). Everything here is code page 936, like the settings file, the title and the key text;
// the caller turns the result into UTF-8 for the file, as it does with the fixed shape, and keeps
// the fixed shape when the template is empty.
//
// Placeholders:
//   {歌名}   the title
//   {基调}   the key text, its lines that are not blank joined by one blank each
//   {原调}   the first key found in the key text (else in the singer's key) in letters: "G大调"
//   {调}     that key after the shift (the same as {原调} at shift 0)
//   {升降}   the shift: "+2", "-1", "0"
//   {我的调} the singer's own key text, its lines joined as {基调}'s
// A placeholder without a value (no key found, no singer's key) gives empty text; a brace that
// opens no placeholder above stays as written. The two characters "\n" make a line break,
// written "\r\n" as the fixed shape ends its lines; any other backslash stays. Nothing is added
// at the end: a template that wants a final line break ends with "\n".
#pragma once

#include "text/text.h"

namespace tonvia {

struct NowPlayingValues {
  Text title;
  Text keyText;    // without the shift lines: the text the box shows at shift 0
  int shift = 0;   // clamped to kMaxShift
  Text singerKey;
};

Text ExpandNowPlayingTemplate(const Text& pattern, const NowPlayingValues& values);

}  // namespace tonvia

// Feeds arbitrary bytes to the key parser as a key text, and to the shift lines and the
// now-playing template built on it, checking what the parser promises about the places it
// gives. Built by tools/fuzz-key.sh.
#include <cstddef>
#include <cstdint>

#include "key/key_format.h"
#include "key/key_parser.h"
#include "key/now_playing_template.h"

namespace {

using namespace tonvia;

// Keys lie in order, none overlapping, not empty, inside the text, each starting at a
// character start.
void CheckPlaces(const Text& text, const std::vector<FoundKey>& keys) {
  std::size_t at = 0;
  std::size_t end = 0;
  for (const FoundKey& found : keys) {
    if (found.length == 0 || found.offset < end || found.offset + found.length > text.size()) {
      __builtin_trap();
    }
    while (at < found.offset) at += CharWidthAt(text, at);
    if (at != found.offset) __builtin_trap();
    end = found.offset + found.length;
    if (PitchClass(found.key.tonic) < 0 || PitchClass(found.key.tonic) > 11) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Text text = TextFromBytes(data, size);
  CheckPlaces(text, FindKeys(text));
  // The first byte picks a shift, beyond the range too.
  const int shift = size > 0 ? static_cast<int>(data[0] % 31) - 15 : 0;
  const Text block = ShiftBlock(text, shift);
  if (shift == 0 && !block.empty()) __builtin_trap();
  ExpandNowPlayingTemplate(text, NowPlayingValues{text, text, shift, text});
  return 0;
}

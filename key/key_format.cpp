#include "key/key_format.h"

#include <string>
#include <vector>

#include "key/cp936_words.h"
#include "key/key_parser.h"

namespace tonvia {
namespace {

constexpr char kLineEnd[] = "\r\n";

Text ModeInChinese(Mode mode) {
  switch (mode) {
    case Mode::kMajor: return cp936::kMajorKey;
    case Mode::kMinor: return cp936::kMinorKey;
    case Mode::kUnsaid: break;
  }
  return cp936::kKey;
}

// The accidental as a sign before (numbered notation) or after (pitch correction) the letter.
Text Sign(int accidental) { return accidental > 0 ? "#" : accidental < 0 ? "b" : ""; }

// The keys of keyText that get a line each (see ShiftBlock): at most one per pitch class and
// mode, found in two passes so that a long text costs time linear in it.
std::vector<Key> DistinctKeys(const Text& keyText) {
  const std::vector<FoundKey> found = FindKeys(keyText);
  bool modeSaid[12] = {};
  for (const FoundKey& f : found) {
    if (f.key.mode != Mode::kUnsaid) modeSaid[PitchClass(f.key.tonic)] = true;
  }
  bool taken[12][3] = {};
  std::vector<Key> distinct;
  for (const FoundKey& f : found) {
    const int pitch = PitchClass(f.key.tonic);
    bool& seen = taken[pitch][static_cast<int>(f.key.mode)];
    if (seen || (f.key.mode == Mode::kUnsaid && modeSaid[pitch])) continue;
    seen = true;
    distinct.push_back(f.key);
  }
  return distinct;
}

}  // namespace

Text KeyInLetters(const Key& key) {
  const int accidental = key.tonic.accidental;
  const Text sign = accidental > 0 ? cp936::kSharp : accidental < 0 ? cp936::kFlat : "";
  return sign + key.tonic.letter + ModeInChinese(key.mode);
}

Text NumberedNotation(const Key& key) {
  const Tonic doTonic = key.mode == Mode::kMinor ? RelativeMajor(key.tonic) : key.tonic;
  return "1=" + Sign(doTonic.accidental) + doTonic.letter;
}

Text PitchCorrectionSetting(const Key& key) {
  return key.tonic.letter + Sign(key.tonic.accidental) +
         (key.mode == Mode::kMinor ? " Minor" : " Major");
}

Text ShiftText(int semitones) {
  return (semitones > 0 ? "+" : "") + std::to_string(semitones);
}

Text ShiftLine(const Key& key, int semitones) {
  semitones = ClampShift(semitones);
  const Key shifted = Transpose(key, semitones);
  return Text(cp936::kShiftLabel) + " " + ShiftText(semitones) + cp936::kColon +
         KeyInLetters(key) + " " + cp936::kArrow + " " + KeyInLetters(shifted) +
         cp936::kOpenParen + NumberedNotation(shifted) + cp936::kComma +
         "Auto-Tune" + cp936::kColon + PitchCorrectionSetting(shifted) + cp936::kCloseParen;
}

Text ShiftBlock(const Text& keyText, int semitones) {
  semitones = ClampShift(semitones);
  if (semitones == 0) return Text();
  Text block;
  for (const Key& key : DistinctKeys(keyText)) block += ShiftLine(key, semitones) + kLineEnd;
  return block.empty() ? block : block + kLineEnd;
}

}  // namespace tonvia

#include "key/key.h"

#include <gtest/gtest.h>

namespace tonvia {
namespace {

std::vector<Key> AllConventionalKeys() {
  std::vector<Key> keys;
  for (Mode mode : {Mode::kMajor, Mode::kMinor}) {
    for (int pitch = 0; pitch < 12; ++pitch) keys.push_back({ConventionalTonic(pitch, mode), mode});
  }
  return keys;
}

TEST(Transpose, UpThenDownGivesTheKeyBackAndTwelveGivesTheSameKey) {
  for (const Key& key : AllConventionalKeys()) {
    for (int n = -kMaxShift; n <= kMaxShift; ++n) {
      EXPECT_EQ(Transpose(Transpose(key, n), -n), key) << key.tonic.letter << " by " << n;
      EXPECT_EQ(PitchClass(Transpose(key, n).tonic), ((PitchClass(key.tonic) + n) % 12 + 12) % 12);
    }
    EXPECT_EQ(Transpose(key, 12), key);
    EXPECT_EQ(Transpose(key, -12), key);
  }
}

TEST(Transpose, RespellsByKeySignatureAndKeepsTheMode) {
  const struct {
    Key key;
    int semitones;
    Key expected;
  } cases[] = {
      {{{'G', 0}, Mode::kMajor}, -2, {{'F', 0}, Mode::kMajor}},     // F, not E#
      {{{'C', 0}, Mode::kMajor}, -2, {{'B', -1}, Mode::kMajor}},    // Bb, not A#
      {{{'C', 0}, Mode::kMinor}, -2, {{'B', -1}, Mode::kMinor}},    // Bb minor, not A# minor
      {{{'E', 0}, Mode::kMinor}, -1, {{'D', +1}, Mode::kMinor}},    // D# minor, like F# major
      {{{'E', 0}, Mode::kMajor}, -1, {{'E', -1}, Mode::kMajor}},
      {{{'A', 0}, Mode::kMinor}, -1, {{'G', +1}, Mode::kMinor}},    // G# minor, not Ab minor
      {{{'A', 0}, Mode::kMajor}, -1, {{'A', -1}, Mode::kMajor}},
      {{{'C', 0}, Mode::kUnsaid}, 1, {{'D', -1}, Mode::kUnsaid}},   // spelled as major
      {{{'F', +1}, Mode::kMajor}, 12, {{'F', +1}, Mode::kMajor}},
      {{{'G', -1}, Mode::kMajor}, 12, {{'F', +1}, Mode::kMajor}},   // a shift respells
      {{{'G', -1}, Mode::kMajor}, 0, {{'G', -1}, Mode::kMajor}},    // no shift keeps it
      {{{'C', 0}, Mode::kMajor}, 40, {{'C', 0}, Mode::kMajor}},     // clamped to +12
      {{{'C', 0}, Mode::kMajor}, -13, {{'C', 0}, Mode::kMajor}},
      {{{'B', +1}, Mode::kMajor}, 1, {{'D', -1}, Mode::kMajor}},    // B# is C
  };
  for (const auto& c : cases) {
    const Key shifted = Transpose(c.key, c.semitones);
    EXPECT_EQ(shifted, c.expected) << c.key.tonic.letter << c.key.tonic.accidental << " by "
                                   << c.semitones << " gave " << shifted.tonic.letter
                                   << shifted.tonic.accidental;
  }
}

TEST(RelativeMajor, IsAMinorThirdUpOnTheLetterTwoStepsUp) {
  const struct {
    Tonic minor;
    Tonic major;
  } cases[] = {
      {{'A', 0}, {'C', 0}},  {{'D', 0}, {'F', 0}},   {{'C', +1}, {'E', 0}},
      {{'D', +1}, {'F', +1}}, {{'E', -1}, {'G', -1}}, {{'B', -1}, {'D', -1}},
      {{'G', +1}, {'B', 0}}, {{'F', -1}, {'G', 0}},  // Fb minor would need Abb: G
  };
  for (const auto& c : cases) EXPECT_EQ(RelativeMajor(c.minor), c.major) << c.minor.letter;
}

}  // namespace
}  // namespace tonvia

#include "key/key.h"

#include <algorithm>

namespace tonvia {
namespace {

constexpr char kLetters[] = "CDEFGAB";
constexpr int kNaturalPitch[] = {0, 2, 4, 5, 7, 9, 11};  // of kLetters, in order

// Conventional spellings by pitch class: the letter and its accidental.
constexpr Tonic kMajorTonics[12] = {{'C', 0},  {'D', -1}, {'D', 0},  {'E', -1},
                                    {'E', 0},  {'F', 0},  {'F', +1}, {'G', 0},
                                    {'A', -1}, {'A', 0},  {'B', -1}, {'B', 0}};
constexpr Tonic kMinorTonics[12] = {{'C', 0},  {'C', +1}, {'D', 0},  {'D', +1},
                                    {'E', 0},  {'F', 0},  {'F', +1}, {'G', 0},
                                    {'G', +1}, {'A', 0},  {'B', -1}, {'B', 0}};

int Modulo12(int value) { return ((value % 12) + 12) % 12; }

int LetterIndex(char letter) {
  for (int i = 0; i < 7; ++i) {
    if (kLetters[i] == letter) return i;
  }
  return 0;
}

}  // namespace

int ClampShift(int semitones) { return std::clamp(semitones, -kMaxShift, kMaxShift); }

int PitchClass(const Tonic& tonic) {
  return Modulo12(kNaturalPitch[LetterIndex(tonic.letter)] + tonic.accidental);
}

Tonic ConventionalTonic(int pitchClass, Mode mode) {
  const int index = Modulo12(pitchClass);
  return mode == Mode::kMinor ? kMinorTonics[index] : kMajorTonics[index];
}

Key Transpose(const Key& key, int semitones) {
  semitones = ClampShift(semitones);
  if (semitones == 0) return key;
  return Key{ConventionalTonic(PitchClass(key.tonic) + semitones, key.mode), key.mode};
}

Tonic RelativeMajor(const Tonic& minorTonic) {
  const int pitch = Modulo12(PitchClass(minorTonic) + 3);
  const int letter = (LetterIndex(minorTonic.letter) + 2) % 7;
  // The accidental that puts the letter on the pitch, as the shortest way round.
  const int accidental = Modulo12(pitch - kNaturalPitch[letter] + 6) - 6;
  if (accidental < -1 || accidental > 1) return ConventionalTonic(pitch, Mode::kMajor);
  return Tonic{kLetters[letter], accidental};
}

}  // namespace tonvia

// Musical keys: a tonic (a pitch class and the way it is spelled) and a mode, and their
// transposition by semitones.
//
// Spelling conventions for a key that this library names itself (after a shift), by the usual
// key signatures, fewest accidentals first:
//   major (and a key whose mode is not said): C, Db, D, Eb, E, F, F#, G, Ab, A, Bb, B
//   minor:                                   C, C#, D, D#, E, F, F#, G, G#, A, Bb, B
// F# major and D# minor, six sharps each, are preferred to Gb major and Eb minor, six flats
// each, so that every minor key is spelled like its relative major's signature.
#pragma once

namespace tonvia {

enum class Mode { kUnsaid, kMajor, kMinor };

// A tonic as written: a letter 'A'..'G' and an accidental, -1 (flat), 0 or +1 (sharp).
struct Tonic {
  char letter = 'C';
  int accidental = 0;

  friend bool operator==(const Tonic& a, const Tonic& b) {
    return a.letter == b.letter && a.accidental == b.accidental;
  }
  friend bool operator!=(const Tonic& a, const Tonic& b) { return !(a == b); }
};

struct Key {
  Tonic tonic;
  Mode mode = Mode::kUnsaid;

  friend bool operator==(const Key& a, const Key& b) {
    return a.tonic == b.tonic && a.mode == b.mode;
  }
  friend bool operator!=(const Key& a, const Key& b) { return !(a == b); }
};

// The largest shift either way, in semitones.
inline constexpr int kMaxShift = 12;

// A shift brought into -kMaxShift..+kMaxShift.
int ClampShift(int semitones);

// 0 (C) to 11 (B).
int PitchClass(const Tonic& tonic);

// The tonic of pitch class pitchClass (taken modulo 12) in mode, spelled by the conventions
// above.
Tonic ConventionalTonic(int pitchClass, Mode mode);

// The key semitones higher (lower when negative; the shift is clamped to kMaxShift), in the
// same mode, spelled by the conventions above. A shift of 0 gives the key as it is written.
Key Transpose(const Key& key, int semitones);

// The tonic of a minor key's relative major, a minor third up, spelled on the letter two steps up
// (C# minor gives E, Eb minor gives Gb); a spelling that would need two accidentals there is
// replaced by the conventional one.
Tonic RelativeMajor(const Tonic& minorTonic);

}  // namespace tonvia

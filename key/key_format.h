// Writing keys and pitch shifts as the results box, the now-playing file and a singer read them
// (code page 936).
//
// Conventions:
// - Letters and mode, in Chinese: an accidental as 升 or 降 before a capital letter, then 大调,
//   小调, or 调 when the mode is not said: "G大调", "降B大调", "升F小调", "D调". Minor keys get
//   capitals too, so that a small "b" is never read as a flat.
// - Numbered notation gives the note sung as 1 (do): "1=F", "1=#F", "1=bB". "♭" has no code page
//   936 form, so a flat is the letter "b", as numbered scores typed in plain text write it. A
//   minor key gives the do of its relative major, as a numbered score of a minor song is headed:
//   D minor is "1=F".
// - The pitch-correction effect's setting: the tonic with "#" or "b" after it and the scale:
//   "F Major", "F# Minor", "Bb Major". A key whose mode is not said is set as major, whose notes
//   are its relative minor's too.
#pragma once

#include "key/key.h"
#include "text/text.h"

namespace tonvia {

Text KeyInLetters(const Key& key);
Text NumberedNotation(const Key& key);
Text PitchCorrectionSetting(const Key& key);

// A shift as the user reads it: "+2", "-1", "0".
Text ShiftText(int semitones);

// One line of the results box for a key and a shift (clamped to kMaxShift), the key as written
// on the left, the shifted one after the arrow:
// "升降调 -2：G大调 → F大调（1=F，Auto-Tune：F Major）".
Text ShiftLine(const Key& key, int semitones);

// What goes before the unshifted key text in the results box: one shift line per distinct key
// found in keyText, in order of first appearance, joined with "\r\n", then a blank line ("\r\n"
// twice at the end). Keys are distinct by pitch class and mode; a key whose mode is not said is
// left out when the same tonic is found with its mode said. Empty for a shift of 0 or a text
// without keys, so that the box's text stays exactly as it is.
Text ShiftBlock(const Text& keyText, int semitones);

}  // namespace tonvia

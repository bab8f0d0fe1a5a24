// Finding the keys named in a key text (code page 936).
//
// A key is found in these forms; ASCII letters, digits and signs may also be full-width
// ("Ｇ", "＃", "１＝Ｄ"), blanks are ASCII or full-width, at most three between two parts:
//   tonic + mode word    "G大调" "e小调" "#F大调" "F#大调" "升F大调" "降B大调" "bB大调" "C调"
//                        "Am" "F#m" "Bbm" "Bb major" "F# minor" "A minor" "G 大调"
//   after a key word     "原调G" "基调：G" "原唱基调 G" "调：G" "调为D" "key of G" "Key: G"
//   numbered notation    "1=D" "1=#F" "1=bB" "1＝D" (mode not said), "6=E" (E minor: 6 is the
//                        relative minor's tonic); a "调" right after it belongs to it
//   a marked tonic alone "#F" "F#" "升F" "降E"
// A tonic is a letter A-G in either case with at most one accidental: before it "#", "升", "降",
// or "b" before a capital ("bB"); or after it "#" or "b" ("F#", "Bb"). The signs "♭" and "♯"
// have no code page 936 form (a page's "♭" arrives as "?"), so they are read only as the HTML
// references a page may carry instead ("&#9837;" "&#x266D;" "&flat;", "&#9839;" "&#x266F;"
// "&sharp;"); a letter with "?" next to it is not taken, since its accidental is unknown.
//
// What is not a key:
// - a bare letter (no accidental sign, no mode word) outside the words above: "G.E.M.", "A";
// - a letter joined to other ASCII letters or digits: "Live版", "Bad Apple", "MV", "Gm7", "Cover";
// - "m" after a small letter ("am"), and "major"/"minor" after a small letter unless a key word
//   comes first ("a minor" is English; "key of e minor" is a key);
// - anything between "《" and "》" on one line: a title ("《Love Story》", "《Am I Wrong》").
//
// The search takes time linear in the text: each form is tried at each character with a bounded
// look-ahead, and a title is stepped over once.
#pragma once

#include <cstddef>
#include <vector>

#include "key/key.h"
#include "text/text.h"

namespace tonvia {

struct FoundKey {
  Key key;
  // Where the key stands in the text, in bytes: from its tonic (or the "1"/"6" of the numbered
  // notation) to the end of its mode word; a key word before it is not part of it.
  std::size_t offset = 0;
  std::size_t length = 0;
};

// Every key in text, in order of their places, none overlapping another.
std::vector<FoundKey> FindKeys(const Text& text);

}  // namespace tonvia

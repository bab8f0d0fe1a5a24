#include "key/key_parser.h"

#include <gtest/gtest.h>

namespace tonvia {
namespace {

// The keys found, each as "<tonic> <mode> [<the text it stands on>]", joined by "; ".
std::string Describe(const Text& text) {
  std::string out;
  for (const FoundKey& found : FindKeys(text)) {
    if (!out.empty()) out += "; ";
    const Tonic& tonic = found.key.tonic;
    out += tonic.letter;
    out += tonic.accidental > 0 ? "#" : tonic.accidental < 0 ? "b" : "";
    out += found.key.mode == Mode::kMajor ? " major" : found.key.mode == Mode::kMinor ? " minor"
                                                                                       : " unsaid";
    out += " [" + text.substr(found.offset, found.length) + "]";
  }
  return out;
}

struct Case {
  const char* text;
  const char* keys;
};

void ExpectKeys(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) EXPECT_EQ(Describe(c->text), c->keys) << c->text;
}

TEST(FindKeys, ReadsEveryFormOfATonicAndMode) {
  const Case cases[] = {
      {"G大调", "G major [G大调]"},
      {"e小调", "E minor [e小调]"},
      {"A小调", "A minor [A小调]"},
      {"b小调", "B minor [b小调]"},
      {"#F大调", "F# major [#F大调]"},
      {"F#大调", "F# major [F#大调]"},
      {"升F大调", "F# major [升F大调]"},
      {"降B大调", "Bb major [降B大调]"},
      {"bB大调", "Bb major [bB大调]"},
      {"Bb大调", "Bb major [Bb大调]"},
      {"bb小调", "Bb minor [bb小调]"},
      {"C调", "C unsaid [C调]"},
      {"G 大调", "G major [G 大调]"},
      {"Ｇ大调", "G major [Ｇ大调]"},
      {"＃Ｆ小调", "F# minor [＃Ｆ小调]"},
      {"Am", "A minor [Am]"},
      {"F#m", "F# minor [F#m]"},
      {"Bbm", "Bb minor [Bbm]"},
      {"Ｆ＃ｍ", "F# minor [Ｆ＃ｍ]"},
      {"Bb major", "Bb major [Bb major]"},
      {"F# minor", "F# minor [F# minor]"},
      {"A minor", "A minor [A minor]"},
      {"C MAJOR", "C major [C MAJOR]"},
      {"#F", "F# unsaid [#F]"},
      {"F#，", "F# unsaid [F#]"},
      {"升F", "F# unsaid [升F]"},
      {"降E", "Eb unsaid [降E]"},
      // The signs code page 936 lacks, as the references a page carries instead.
      {"&#9837;B大调", "Bb major [&#9837;B大调]"},
      {"&sharp;F", "F# unsaid [&sharp;F]"},
      {"E&flat;m", "Eb minor [E&flat;m]"},
  };
  ExpectKeys(std::begin(cases), std::end(cases));
}

TEST(FindKeys, TakesABareTonicAfterAKeyWord) {
  const Case cases[] = {
      {"原调G", "G unsaid [G]"},
      {"基调：G", "G unsaid [G]"},
      {"基调: G大调", "G major [G大调]"},
      {"原唱基调 G，建议男生 F", "G unsaid [G]"},
      {"调：D", "D unsaid [D]"},
      {"原调是 bE", "Eb unsaid [bE]"},
      {"调为Bb", "Bb unsaid [Bb]"},
      {"key of G", "G unsaid [G]"},
      {"Key: e minor", "E minor [e minor]"},
      {"KEY OF F#m", "F# minor [F#m]"},
      {"基调：1=D", "D unsaid [1=D]"},
  };
  ExpectKeys(std::begin(cases), std::end(cases));
}

TEST(FindKeys, ReadsNumberedNotation) {
  const Case cases[] = {
      {"1=D", "D unsaid [1=D]"},
      {"1=#F", "F# unsaid [1=#F]"},
      {"1=bB", "Bb unsaid [1=bB]"},
      {"1=Eb", "Eb unsaid [1=Eb]"},
      {"1＝D", "D unsaid [1＝D]"},
      {"１ ＝ Ｄ", "D unsaid [１ ＝ Ｄ]"},
      {"1=C调", "C unsaid [1=C调]"},
      {"6=E", "E minor [6=E]"},
      {"1=&#x266D;B", "Bb unsaid [1=&#x266D;B]"},
  };
  ExpectKeys(std::begin(cases), std::end(cases));
}

TEST(FindKeys, LeavesWordsTitlesAndLostSignsAlone) {
  const Case cases[] = {
      {"Live版", ""},
      {"Love Story", ""},
      {"MV", ""},
      {"Bad Apple", ""},
      {"DJ版 Cover", ""},
      {"G.E.M.", ""},
      {"A", ""},
      {"Bb", ""},              // a "b" marks no key without a key word or mode word
      {"Gm7", ""},             // a chord
      {"AB大调", ""},
      {"I am here", ""},
      {"a minor change", ""},  // English
      {"keyboard", ""},
      {"monkey of G", ""},
      {"基调库", ""},
      {"调 G", ""},            // 调 alone needs a separator
      {"11=D", ""},
      {"1=Dx", ""},
      {"原调", ""},
      {"《Am I Wrong》", ""},
      {"《C大调》 的基调：D", "D unsaid [D]"},
      // "♭B大调" or "♯F" from a UTF-8 page arrive with "?" for the sign: neither B nor B flat.
      {"?B大调", ""},
      {"1=?B", ""},
      {"B?大调", ""},
      {"升降调 -2：", ""},
      {"什么调？G大调", "G major [G大调]"},  // a full-width question mark is no lost sign
  };
  ExpectKeys(std::begin(cases), std::end(cases));
}

TEST(FindKeys, FindsEveryKeyInOrderAcrossLinesAndOpenTitles) {
  const Case cases[] = {
      {"《半城烟火》 原唱：叶青禾 基调：降B大调\r\n男生建议 1=G，女生 Am",
       "Bb major [降B大调]; G unsaid [1=G]; A minor [Am]"},
      {"基调：G大调/A大调", "G major [G大调]; A major [A大调]"},
      {"G调、e小调和key of C", "G unsaid [G调]; E minor [e小调]; C unsaid [C]"},
      // A title mark without its end on the line hides nothing.
      {"《Live Am", "A minor [Am]"},
      {"《标题\r\nAm 》", "A minor [Am]"},
      {"《《《 Am", "A minor [Am]"},
  };
  ExpectKeys(std::begin(cases), std::end(cases));
}

TEST(FindKeys, GivesPlacesInBytesAtCharacterStarts) {
  // "\xB0\x41" is a two-byte character whose second byte reads as 'A'.
  const Text text = "《晴天》 基调：G大调 \xB0" "Am";
  const std::vector<FoundKey> keys = FindKeys(text);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].offset, 15u);
  EXPECT_EQ(keys[0].length, 5u);
}

}  // namespace
}  // namespace tonvia

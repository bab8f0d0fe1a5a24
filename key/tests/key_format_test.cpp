#include "key/key_format.h"

#include <gtest/gtest.h>

#include "key/key_parser.h"

namespace tonvia {
namespace {

TEST(KeyFormat, SpellsEveryKeyBySignatureInAllThreeForms) {
  const struct {
    int pitch;
    Mode mode;
    const char* letters;
    const char* numbered;
    const char* setting;
  } cases[] = {
      {0, Mode::kMajor, "C大调", "1=C", "C Major"},
      {1, Mode::kMajor, "降D大调", "1=bD", "Db Major"},
      {2, Mode::kMajor, "D大调", "1=D", "D Major"},
      {3, Mode::kMajor, "降E大调", "1=bE", "Eb Major"},
      {4, Mode::kMajor, "E大调", "1=E", "E Major"},
      {5, Mode::kMajor, "F大调", "1=F", "F Major"},
      {6, Mode::kMajor, "升F大调", "1=#F", "F# Major"},
      {7, Mode::kMajor, "G大调", "1=G", "G Major"},
      {8, Mode::kMajor, "降A大调", "1=bA", "Ab Major"},
      {9, Mode::kMajor, "A大调", "1=A", "A Major"},
      {10, Mode::kMajor, "降B大调", "1=bB", "Bb Major"},
      {11, Mode::kMajor, "B大调", "1=B", "B Major"},
      {0, Mode::kMinor, "C小调", "1=bE", "C Minor"},
      {1, Mode::kMinor, "升C小调", "1=E", "C# Minor"},
      {2, Mode::kMinor, "D小调", "1=F", "D Minor"},
      {3, Mode::kMinor, "升D小调", "1=#F", "D# Minor"},
      {4, Mode::kMinor, "E小调", "1=G", "E Minor"},
      {5, Mode::kMinor, "F小调", "1=bA", "F Minor"},
      {6, Mode::kMinor, "升F小调", "1=A", "F# Minor"},
      {7, Mode::kMinor, "G小调", "1=bB", "G Minor"},
      {8, Mode::kMinor, "升G小调", "1=B", "G# Minor"},
      {9, Mode::kMinor, "A小调", "1=C", "A Minor"},
      {10, Mode::kMinor, "降B小调", "1=bD", "Bb Minor"},
      {11, Mode::kMinor, "B小调", "1=D", "B Minor"},
      {7, Mode::kUnsaid, "G调", "1=G", "G Major"},
  };
  for (const auto& c : cases) {
    const Key key{ConventionalTonic(c.pitch, c.mode), c.mode};
    EXPECT_EQ(KeyInLetters(key), c.letters) << c.setting;
    EXPECT_EQ(NumberedNotation(key), c.numbered) << c.setting;
    EXPECT_EQ(PitchCorrectionSetting(key), c.setting);
  }
}

// What this library writes, the parser reads back as the same key.
TEST(KeyFormat, ReadsBackAsTheSameKey) {
  for (Mode mode : {Mode::kMajor, Mode::kMinor}) {
    for (int pitch = 0; pitch < 12; ++pitch) {
      const Key key{ConventionalTonic(pitch, mode), mode};
      for (const Text& written : {KeyInLetters(key), PitchCorrectionSetting(key)}) {
        const std::vector<FoundKey> found = FindKeys(written);
        ASSERT_EQ(found.size(), 1u) << written;
        EXPECT_EQ(found[0].key, key) << written;
        EXPECT_EQ(found[0].length, written.size()) << written;
      }
      const std::vector<FoundKey> numbered = FindKeys(NumberedNotation(key));
      ASSERT_EQ(numbered.size(), 1u);
      const int doPitch = mode == Mode::kMinor ? pitch + 3 : pitch;
      EXPECT_EQ(PitchClass(numbered[0].key.tonic), doPitch % 12) << NumberedNotation(key);
    }
  }
}

TEST(KeyFormat, KeepsTheSpellingAKeyWasWrittenWith) {
  const Key gFlat{{'G', -1}, Mode::kMajor};
  EXPECT_EQ(KeyInLetters(gFlat), "降G大调");
  EXPECT_EQ(NumberedNotation(gFlat), "1=bG");
  EXPECT_EQ(NumberedNotation(Key{{'E', -1}, Mode::kMinor}), "1=bG");
}

TEST(ShiftText, SignsUpwardShifts) {
  EXPECT_EQ(ShiftText(2), "+2");
  EXPECT_EQ(ShiftText(-1), "-1");
  EXPECT_EQ(ShiftText(0), "0");
  EXPECT_EQ(ShiftText(12), "+12");
}

TEST(ShiftLine, ShowsTheKeyAsWrittenThenTheShiftedKeyInEveryForm) {
  EXPECT_EQ(ShiftLine(Key{{'G', 0}, Mode::kMajor}, -2),
            "升降调 -2：G大调 → F大调（1=F，Auto-Tune：F Major）");
  EXPECT_EQ(ShiftLine(Key{{'A', 0}, Mode::kMajor}, 1),
            "升降调 +1：A大调 → 降B大调（1=bB，Auto-Tune：Bb Major）");
  EXPECT_EQ(ShiftLine(Key{{'E', 0}, Mode::kMinor}, 2),
            "升降调 +2：E小调 → 升F小调（1=A，Auto-Tune：F# Minor）");
  EXPECT_EQ(ShiftLine(Key{{'D', 0}, Mode::kUnsaid}, -1),
            "升降调 -1：D调 → 降D调（1=bD，Auto-Tune：Db Major）");
  EXPECT_EQ(ShiftLine(Key{{'G', 0}, Mode::kMajor}, 30),
            "升降调 +12：G大调 → G大调（1=G，Auto-Tune：G Major）");
}

TEST(ShiftBlock, PutsOneLinePerDistinctKeyThenABlankLine) {
  EXPECT_EQ(ShiftBlock("《晴天》 基调：G大调", -2),
            "升降调 -2：G大调 → F大调（1=F，Auto-Tune：F Major）\r\n\r\n");
  // The same key twice (in two spellings), and a G whose mode the text says elsewhere.
  EXPECT_EQ(ShiftBlock("原调G，基调：G大调\r\n女生 #F大调 或 降G大调，e小调", 1),
            "升降调 +1：G大调 → 降A大调（1=bA，Auto-Tune：Ab Major）\r\n"
            "升降调 +1：升F大调 → G大调（1=G，Auto-Tune：G Major）\r\n"
            "升降调 +1：E小调 → F小调（1=bA，Auto-Tune：F Minor）\r\n\r\n");
}

TEST(ShiftBlock, IsEmptyWithoutAShiftOrWithoutKeys) {
  EXPECT_EQ(ShiftBlock("基调：G大调", 0), "");
  EXPECT_EQ(ShiftBlock("貌似什么都木有搜到哦~", 3), "");
  EXPECT_EQ(ShiftBlock("", -3), "");
}

}  // namespace
}  // namespace tonvia

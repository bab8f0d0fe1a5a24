#include "lookup/results_fit.h"

#include <gtest/gtest.h>

namespace tonvia {
namespace {

Text Repeat(const Text& unit, std::size_t times) {
  Text text;
  for (std::size_t i = 0; i < times; ++i) text += unit;
  return text;
}

TEST(FitForResultsBoxTest, OrdinaryKeyTextsStayAsTheyAre) {
  const Text titles = Repeat("\r\n\r\n《青石巷》 原唱：林晚舟 基调：C大调 ", 120);
  for (const Text& text : {Text(), Text("《青石巷》 原唱：林晚舟 基调：C大调 "), titles,
                           Repeat("x", kResultsLineBudget),
                           Repeat(Repeat("y", 1000) + "\r\n", 16)}) {
    SCOPED_TRACE(text.size());
    EXPECT_EQ(FitForResultsBox(text), text);
  }
}

TEST(FitForResultsBoxTest, ALineTooLongToWrapAtOnceIsCutAtACharacterStart) {
  struct Case {
    const char* name;
    Text text;
    std::size_t kept;  // bytes of text kept before the cut mark
  };
  const Text shortLine = "abc\r\n";
  for (const Case& c : {
           Case{"one byte over", Repeat("x", kResultsLineBudget + 1), kResultsLineBudget},
           Case{"a megabyte", Repeat("x", 1 << 20), kResultsLineBudget},
           // An odd count: the next two-byte character would end past the budget.
           Case{"two-byte characters", "a" + Repeat("基", 5000), kResultsLineBudget - 1},
           // The first line ("abc\r", 4 bytes) uses 4 * 4 of the budget, leaving one byte less.
           Case{"after a short line", shortLine + Repeat("x", 9000), 5 + kResultsLineBudget - 1},
       }) {
    SCOPED_TRACE(c.name);
    const Text fitted = FitForResultsBox(c.text);
    EXPECT_EQ(fitted, c.text.substr(0, c.kept) + kResultsCutMark);
  }
}

}  // namespace
}  // namespace tonvia

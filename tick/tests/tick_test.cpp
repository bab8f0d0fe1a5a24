#include "tick/tick.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "tick/memory_field_store.h"
#include "tick/song_sources.h"

namespace tonvia {
namespace {

using ::testing::ElementsAre;

class FunctionStep : public TickStep {
 public:
  explicit FunctionStep(std::function<bool(FieldStore&, TickState&)> run) : run_(std::move(run)) {}
  bool RunHandlingMessages(FieldStore& fields, TickState& tick) const override {
    return run_(fields, tick);
  }

 private:
  std::function<bool(FieldStore&, TickState&)> run_;
};

// Steps run in order, each seeing what the ones before left in the tick's state, until one
// ends the tick; a tick run inside a step (as a wait that handles messages may run one) has a
// state of its own and leaves the outer tick's as it was.
TEST(TickTest, StepsRunInOrderUntilOneEndsTheTickEachTickOnItsOwnState) {
  std::vector<Text> seen;
  TickSteps steps;
  MemoryFieldStore fields;
  steps.push_back(std::make_unique<FunctionStep>([&](FieldStore& f, TickState& tick) {
    tick.song = f.Read(Field::SongTitle);
    return !tick.song.empty();
  }));
  steps.push_back(std::make_unique<FunctionStep>([&](FieldStore& f, TickState& tick) {
    tick.keyTexts.push_back("key of " + tick.song);
    if (tick.song == "outer") {
      f.Write(Field::SongTitle, "inner");
      RunTickHandlingMessages(steps, f);
    }
    return true;
  }));
  steps.push_back(std::make_unique<FunctionStep>([&](FieldStore&, TickState& tick) {
    seen.push_back(tick.song + ": " + tick.keyTexts.back());
    return tick.song != "inner";
  }));

  fields.Write(Field::SongTitle, "outer");
  RunTickHandlingMessages(steps, fields);
  EXPECT_THAT(seen, ElementsAre("inner: key of inner", "outer: key of outer"));

  seen.clear();
  fields.Write(Field::SongTitle, "");
  RunTickHandlingMessages(steps, fields);
  EXPECT_THAT(seen, ElementsAre());
}

// Two song sources, each yielding the song put into its slot: the first that has one wins, the
// other keeps its song for a later tick; a song another source yielded less than 5 s before is
// not looked up again, one the same source yields again is.
TEST(SongSourcesTest, TheFirstSourceWithASongWinsAndAnotherSourcesSameSongIsLookedUpOnce) {
  std::optional<Text> slots[2];
  std::uint64_t now = 0;
  TickSteps sources;
  for (std::optional<Text>& slot : slots) {
    sources.push_back(std::make_unique<FunctionStep>([&slot](FieldStore&, TickState& tick) {
      if (!slot) return false;
      tick.song = *slot;
      slot.reset();
      return true;
    }));
  }
  const SongSources detection(std::move(sources), [&now] { return now; });
  MemoryFieldStore fields;
  auto lookedUp = [&] {
    TickState tick;
    return detection.RunHandlingMessages(fields, tick);
  };

  EXPECT_FALSE(lookedUp());  // no source has a song
  slots[0] = "晴天";
  slots[1] = "雨天";
  EXPECT_TRUE(lookedUp());
  EXPECT_FALSE(slots[0]);
  EXPECT_EQ(slots[1], "雨天");

  struct Report {
    int source;
    const char* song;
    std::uint64_t atMs;
    bool lookedUp;
  };
  struct Case {
    const char* what;
    std::vector<Report> reports;
  };
  const Case cases[] = {
      {"the other source within 5 s", {{0, "晴天", 0, true}, {1, "晴天", 4999, false}}},
      {"the other source first", {{1, "晴天", 0, true}, {0, "晴天", 1000, false}}},
      {"blanks and ASCII case", {{1, "Love Story", 0, true}, {0, " love STORY\t", 100, false}}},
      {"5 s later", {{0, "晴天", 0, true}, {1, "晴天", 5000, true}}},
      {"the same source again", {{1, "晴天", 0, true}, {1, "晴天", 100, true}}},
      {"another song", {{0, "晴天", 0, true}, {1, "雨天", 100, true}, {0, "晴天", 200, true}}},
      {"counted from the lookup",
       {{0, "晴天", 0, true}, {1, "晴天", 3000, false}, {1, "晴天", 6000, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t start = now + 100000;  // far from the case before
    for (const Report& report : c.reports) {
      now = start + report.atMs;
      slots[report.source] = report.song;
      EXPECT_EQ(lookedUp(), report.lookedUp) << report.source << " at " << report.atMs;
    }
  }
}

}  // namespace
}  // namespace tonvia

#include "tick/tick.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "tick/memory_field_store.h"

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

}  // namespace
}  // namespace tonvia

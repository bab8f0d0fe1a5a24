#include "tick/tick.h"

namespace tonvia {

bool RunStepsHandlingMessages(const TickSteps& steps, FieldStore& fields, TickState& tick) {
  for (const std::unique_ptr<TickStep>& step : steps) {
    if (!step->RunHandlingMessages(fields, tick)) return false;
  }
  return true;
}

void RunTickHandlingMessages(const TickSteps& steps, FieldStore& fields) {
  TickState tick;
  RunStepsHandlingMessages(steps, fields, tick);
}

}  // namespace tonvia

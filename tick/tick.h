// A tick: the steps the window runs, in order, whenever detection is due. A detection step
// yields a song, key steps find the song's key texts and present them, output steps pass the
// result on. The window builds the list once at start-up (app/tick_steps.h).
//
// The fields are the steps' only shared store, read when a value is needed and written with
// every result. What a step hands on to the later steps of the same tick that is not a field
// lives in the tick's state, one per tick: a step that handles window messages while it waits
// may run a whole nested tick on its own state, and this tick goes on with its own.
#pragma once

#include <memory>
#include <vector>

#include "text/text.h"
#include "tick/fields.h"

namespace tonvia {

// One tick's own state, made when the tick starts.
struct TickState {
  // The song the detection step found: its title as the step read it from the field. A
  // nested tick may change the field meanwhile; this tick goes on with its own song.
  Text song;
  // The key texts found for the song, in page order; a later key step may add to them.
  TextArray keyTexts;
  // The song's page came empty: the site was not reached or gave nothing.
  bool pageEmpty = false;
  // What key steps before the presentation give it: a text shown before the key texts (with
  // its own blank line at the end), and one shown in place of the not-found message.
  Text resultsLead;
  Text insteadOfNotFound;
  // What the presentation showed of the key texts when they hold the key word (the site's
  // answer); empty when they did not.
  Text siteAnswer;
};

class TickStep {
 public:
  virtual ~TickStep() = default;
  // Runs the step; true to go on with the next step, false to end the tick here. The steps
  // are shared by every tick, nested ones included, so a step keeps nothing of a tick itself.
  // May handle the window's messages while it waits, and so run a nested tick.
  virtual bool RunHandlingMessages(FieldStore& fields, TickState& tick) const = 0;
};

using TickSteps = std::vector<std::unique_ptr<TickStep>>;

// Runs steps in order on the tick's state until one ends the tick; false when one did.
bool RunStepsHandlingMessages(const TickSteps& steps, FieldStore& fields, TickState& tick);

// Runs one tick: the steps in order on a state of its own.
void RunTickHandlingMessages(const TickSteps& steps, FieldStore& fields);

}  // namespace tonvia

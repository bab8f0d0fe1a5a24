// Where a lookup's results go. The key steps hand the results of a song to a presenter rather
// than to the results box, so that the window can keep them and show them again (with another
// pitch shift, say) without looking the song up again.
#pragma once

#include "text/text.h"
#include "tick/fields.h"

namespace tonvia {

class ResultsPresenter {
 public:
  virtual ~ResultsPresenter() = default;
  // Shows results, the key text or the not-found message as found, for song. May handle the
  // window's messages (it writes fields).
  virtual void PresentHandlingMessages(FieldStore& fields, const Text& song, const Text& results) = 0;
};

// Writes the results into the results box as they are.
class ResultsBoxPresenter : public ResultsPresenter {
 public:
  void PresentHandlingMessages(FieldStore& fields, const Text&, const Text& results) override {
    fields.Write(Field::Results, results);
  }
};

}  // namespace tonvia

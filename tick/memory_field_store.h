// A field store held in memory, with the main window's initial texts, so the passes run in
// tests as they run on the window.
#pragma once

#include <map>

#include "tick/fields.h"

namespace tonvia {

class MemoryFieldStore : public FieldStore {
 public:
  MemoryFieldStore();

  Text Read(Field field) const override;
  void Write(Field field, const Text& text) override;
  void Append(Field field, const Text& text) override;

 private:
  std::map<Field, Text> texts_;
};

}  // namespace tonvia

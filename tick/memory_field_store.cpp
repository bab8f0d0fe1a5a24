#include "tick/memory_field_store.h"

namespace tonvia {

MemoryFieldStore::MemoryFieldStore() {
  for (const FieldInfo& row : kFields) texts_[row.field] = row.initialText;
}

Text MemoryFieldStore::Read(Field field) const { return texts_.at(field); }

void MemoryFieldStore::Write(Field field, const Text& text) {
  texts_[field] = TextFromBytes(text.data(), text.size());
}

void MemoryFieldStore::Append(Field field, const Text& text) {
  texts_[field] += TextFromBytes(text.data(), text.size());
}

}  // namespace tonvia

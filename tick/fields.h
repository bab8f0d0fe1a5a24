// The main window's edit boxes that the passes read and write, and the store through which the
// passes reach them. The window's fields are the passes' only shared store: every parameter is
// read from a field when it is needed, and every intermediate result is written into a field
// and read back from it.
#pragma once

#include <cstddef>
#include <iterator>

#include "text/text.h"

namespace tonvia {

// In the order of kFields below.
enum class Field {
  DriveLetter,
  LyricFolderSuffix,
  TitleLeftMarker,
  TitleRightMarker,
  TitleFallbackRightMarker,
  SpareRightText,
  FullName,
  SongTitle,
  PageText,
  KeyPrefixMarker,
  KeySuffixMarker,
  Results,
};

struct FieldInfo {
  Field field;
  const char* initialText;  // what the box holds when the window is created
};

// Every field, once, with its initial text (code page 936). The edit box that holds each field
// is listed in the main window's control table (app/main_window_layout.h).
inline constexpr FieldInfo kFields[] = {
    // Drive letter of the player's folder; with the suffix below it makes the lyric folder.
    {Field::DriveLetter, "E"},
    {Field::LyricFolderSuffix, ":\\KuGou\\Lyric\\"},
    // The song title lies between these markers in a lyric file name; the fallback right
    // marker is tried when the first one gives nothing.
    {Field::TitleLeftMarker, " - "},
    {Field::TitleRightMarker, "("},
    {Field::TitleFallbackRightMarker, "-"},
    // A third right-side text that nothing reads.
    {Field::SpareRightText, " ("},
    // Name of the lyric file found by the current tick, and the title cut out of it.
    {Field::FullName, ""},
    {Field::SongTitle, ""},
    // The decoded song page, and the markers around a key paragraph in it.
    {Field::PageText, ""},
    {Field::KeyPrefixMarker, "<div class=\"text\">"},
    {Field::KeySuffixMarker, "<br/>"},
    // The key text shown to the user, or the not-found message; the window puts its notice here.
    {Field::Results, ""},
};

constexpr bool RowsFollowTheEnum() {
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    if (kFields[i].field != static_cast<Field>(i)) return false;
  }
  return true;
}
static_assert(RowsFollowTheEnum(), "kFields lists the fields in the order of the enum");

// The table's row of a field.
inline constexpr const FieldInfo& InfoOf(Field field) {
  return kFields[static_cast<std::size_t>(field)];
}

// Any read, write or append may handle the window's messages while it waits (the window's page
// field lives on a thread of its own), and so run a nested tick that changes the fields: a step
// keeps what it must still know afterwards in its tick's state (tick/tick.h), not in a field.
class FieldStore {
 public:
  virtual ~FieldStore() = default;
  // The text the field shows at this moment.
  virtual Text Read(Field field) const = 0;
  // Replaces the whole text, then raises the field's text-changed event exactly once, also
  // when the text is unchanged.
  virtual void Write(Field field, const Text& text) = 0;
  // Adds text at the end (no undo record) and raises the text-changed event once.
  virtual void Append(Field field, const Text& text) = 0;
};

}  // namespace tonvia

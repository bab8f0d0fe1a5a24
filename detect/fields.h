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
  const char* controlName;  // the edit box's name in the window layout
  const char* initialText;  // what the box holds when the window is created
};

// Every field, once: its name in the window layout and its initial text (code page 936).
inline constexpr FieldInfo kFields[] = {
    // Drive letter of the player's folder; with the suffix below it makes the lyric folder.
    {Field::DriveLetter, "编辑框1", "E"},
    {Field::LyricFolderSuffix, "编辑框6", ":\\KuGou\\Lyric\\"},
    // The song title lies between these markers in a lyric file name; the fallback right
    // marker is tried when the first one gives nothing.
    {Field::TitleLeftMarker, "歌左边", " - "},
    {Field::TitleRightMarker, "歌右边", "("},
    {Field::TitleFallbackRightMarker, "歌右边内容2", "-"},
    // A third right-side text that nothing reads.
    {Field::SpareRightText, "歌右边内容3", " ("},
    // Name of the lyric file found by the current tick, and the title cut out of it.
    {Field::FullName, "全名", ""},
    {Field::SongTitle, "准确歌名", ""},
    // The decoded song page, and the markers around a key paragraph in it.
    {Field::PageText, "编辑框5", ""},
    {Field::KeyPrefixMarker, "编辑框3", "<div class=\"text\">"},
    {Field::KeySuffixMarker, "编辑框4", "<br/>"},
    // The key text shown to the user, or the not-found message; the window puts its notice here.
    {Field::Results, "编辑框2", ""},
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

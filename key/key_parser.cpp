#include "key/key_parser.h"

#include <optional>

#include "key/cp936_words.h"

namespace tonvia {
namespace {

constexpr std::size_t npos = Text::npos;

// Blanks taken between two parts of a key; the bound keeps every look-ahead short.
constexpr int kMaxBlanks = 3;

// The HTML references a page may carry for the two signs code page 936 lacks.
struct SignReference {
  const char* spelling;
  int accidental;
};
constexpr SignReference kSignReferences[] = {
    {"&#9837;", -1}, {"&#x266d;", -1}, {"&flat;", -1},
    {"&#9839;", +1}, {"&#x266f;", +1}, {"&sharp;", +1},
};

// A character as the parser compares it: ASCII as itself, a full-width form of ASCII (A3A1 to
// A3FE) as that ASCII, the full-width blank as ' ', any other two-byte character as lead * 256
// + trail; code 0 and width 0 past the end. The full-width "？" stays itself: only the ASCII "?"
// is what a conversion writes for a character the code page lacks.
struct Char {
  int code;
  std::size_t width;
};

bool IsLetter(int code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }
bool IsLetterOrDigit(int code) { return IsLetter(code) || (code >= '0' && code <= '9'); }
bool IsCapitalNoteLetter(int code) { return code >= 'A' && code <= 'G'; }
bool IsNoteLetter(int code) { return IsCapitalNoteLetter(code) || (code >= 'a' && code <= 'g'); }
int FoldCase(int code) { return code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code; }

struct TonicRead {
  Tonic tonic;
  std::size_t end = 0;
  bool capital = false;  // the letter is a capital
  bool marked = false;   // by a sign ("#", 升, 降, a reference), not by a letter "b"
};

struct Sign {
  int accidental;
  std::size_t end;
};

class KeyScanner {
 public:
  explicit KeyScanner(const Text& text) : text_(text) {}

  std::vector<FoundKey> FindAll() const {
    std::vector<FoundKey> keys;
    std::size_t at = 0;
    int previous = 0;
    std::size_t noTitleCloseBefore = 0;  // no "》" on the line of an open title before this
    while (at < text_.size()) {
      if (WordAt(at, cp936::kTitleOpen) && at >= noTitleCloseBefore) {
        const std::size_t close = TitleClose(at + 2);
        if (WordAt(close, cp936::kTitleClose)) {
          at = close + 2;
          previous = CharAt(close).code;
          continue;
        }
        noTitleCloseBefore = close;
      }
      if (const auto found = MayStartKey(at) ? KeyAt(at, previous) : std::nullopt) {
        keys.push_back(*found);
        at = found->offset + found->length;
        previous = LastCode(found->offset, at);
        continue;
      }
      const Char c = CharAt(at);
      previous = c.code;
      at += c.width;
    }
    return keys;
  }

 private:
  Char CharAt(std::size_t at) const {
    if (at >= text_.size()) return {0, 0};
    const auto lead = static_cast<unsigned char>(text_[at]);
    if (lead < 0x80 || at + 1 >= text_.size()) return {lead, 1};
    const auto trail = static_cast<unsigned char>(text_[at + 1]);
    if (lead == static_cast<unsigned char>(cp936::kFullWidthForms[0]) && trail >= 0xA1 &&
        trail != 0xBF && trail <= 0xFE) {
      return {trail - 0x80, 2};
    }
    if (lead == 0xA1 && trail == 0xA1) return {' ', 2};
    return {lead << 8 | trail, 2};
  }
  int CodeAt(std::size_t at) const { return CharAt(at).code; }

  // False where no key and no key word can start, judged by the first byte alone: most of a
  // text is passed over without trying the forms.
  bool MayStartKey(std::size_t at) const {
    const char byte = text_[at];
    if (static_cast<unsigned char>(byte) < 0x80) {
      return IsNoteLetter(byte) || byte == 'k' || byte == 'K' || byte == '1' || byte == '6' ||
             byte == '#' || byte == '&';
    }
    for (const char* word : {cp936::kBaseKey, cp936::kOriginalKey, cp936::kKey, cp936::kSharp,
                             cp936::kFlat, cp936::kFullWidthForms}) {
      if (byte == word[0]) return true;
    }
    return false;
  }
  std::size_t After(std::size_t at) const { return at + CharAt(at).width; }

  // The code of the last character of a match from begin to end.
  int LastCode(std::size_t begin, std::size_t end) const {
    int code = 0;
    for (std::size_t at = begin; at < end; at = After(at)) code = CodeAt(at);
    return code;
  }

  // True when the exact bytes of a code page 936 word stand at at.
  bool WordAt(std::size_t at, const char* word) const {
    return at < text_.size() && text_.compare(at, std::char_traits<char>::length(word), word) == 0;
  }

  // End of an ASCII word written at at in either case, half- or full-width; npos when absent.
  std::size_t AsciiAt(std::size_t at, const char* word) const {
    for (; *word != '\0'; ++word) {
      const Char c = CharAt(at);
      if (c.width == 0 || FoldCase(c.code) != *word) return npos;
      at += c.width;
    }
    return at;
  }

  // The same, as a whole word: no letter or digit after it.
  std::size_t WholeWordAt(std::size_t at, const char* word) const {
    const std::size_t end = AsciiAt(at, word);
    return end != npos && !IsLetterOrDigit(CodeAt(end)) ? end : npos;
  }

  std::size_t SkipBlanks(std::size_t at) const {
    for (int i = 0; i < kMaxBlanks; ++i) {
      const int code = CodeAt(at);
      if (code != ' ' && code != '\t') break;
      at = After(at);
    }
    return at;
  }

  // The first "》" or line break from at on, or the end.
  std::size_t TitleClose(std::size_t at) const {
    while (at < text_.size() && !WordAt(at, cp936::kTitleClose)) {
      const int code = CodeAt(at);
      if (code == '\r' || code == '\n') break;
      at = After(at);
    }
    return at;
  }

  // "#" or a reference for a sign, before or after a letter.
  std::optional<Sign> SymbolSignAt(std::size_t at) const {
    if (CodeAt(at) == '#') return Sign{+1, After(at)};
    for (const SignReference& reference : kSignReferences) {
      const std::size_t end = AsciiAt(at, reference.spelling);
      if (end != npos) return Sign{reference.accidental, end};
    }
    return std::nullopt;
  }

  std::optional<TonicRead> TonicAt(std::size_t at) const {
    TonicRead read;
    bool signBefore = true;
    if (const auto sign = SymbolSignAt(at)) {
      read.tonic.accidental = sign->accidental;
      read.marked = true;
      at = sign->end;
    } else if (WordAt(at, cp936::kSharp) || WordAt(at, cp936::kFlat)) {
      read.tonic.accidental = WordAt(at, cp936::kSharp) ? +1 : -1;
      read.marked = true;
      at += 2;
    } else if (CodeAt(at) == 'b' && IsCapitalNoteLetter(CodeAt(After(at)))) {
      read.tonic.accidental = -1;
      at = After(at);
    } else {
      signBefore = false;
    }
    const int letter = CodeAt(at);
    if (!IsNoteLetter(letter)) return std::nullopt;
    read.capital = IsCapitalNoteLetter(letter);
    read.tonic.letter = static_cast<char>(read.capital ? letter : letter - 'a' + 'A');
    at = After(at);
    if (!signBefore) {
      if (const auto sign = SymbolSignAt(at)) {
        read.tonic.accidental = sign->accidental;
        read.marked = true;
        at = sign->end;
      } else if (CodeAt(at) == 'b') {
        read.tonic.accidental = -1;
        at = After(at);
      }
    }
    // "?" stands for a sign the code page could not hold: the accidental is unknown.
    if (CodeAt(at) == '?') return std::nullopt;
    read.end = at;
    return read;
  }

  struct ModeRead {
    Mode mode;
    std::size_t end;
  };

  std::optional<ModeRead> ModeWordAfter(const TonicRead& tonic, bool afterKeyWord) const {
    const std::size_t at = SkipBlanks(tonic.end);
    if (WordAt(at, cp936::kMajorKey)) return ModeRead{Mode::kMajor, at + 4};
    if (WordAt(at, cp936::kMinorKey)) return ModeRead{Mode::kMinor, at + 4};
    if (WordAt(at, cp936::kKey)) return ModeRead{Mode::kUnsaid, at + 2};
    if (at == tonic.end && tonic.capital && CodeAt(at) == 'm' &&
        !IsLetterOrDigit(CodeAt(After(at)))) {
      return ModeRead{Mode::kMinor, After(at)};
    }
    if (tonic.capital || afterKeyWord) {
      if (const std::size_t end = WholeWordAt(at, "major"); end != npos) {
        return ModeRead{Mode::kMajor, end};
      }
      if (const std::size_t end = WholeWordAt(at, "minor"); end != npos) {
        return ModeRead{Mode::kMinor, end};
      }
    }
    return std::nullopt;
  }

  // A tonic at at with its mode word; without one, the tonic alone when a key word comes before
  // it or a sign marks it.
  std::optional<FoundKey> KeyFrom(std::size_t at, bool afterKeyWord) const {
    const auto tonic = TonicAt(at);
    if (!tonic) return std::nullopt;
    if (const auto mode = ModeWordAfter(*tonic, afterKeyWord)) {
      return FoundKey{Key{tonic->tonic, mode->mode}, at, mode->end - at};
    }
    if ((afterKeyWord || tonic->marked) && !IsLetterOrDigit(CodeAt(tonic->end))) {
      return FoundKey{Key{tonic->tonic, Mode::kUnsaid}, at, tonic->end - at};
    }
    return std::nullopt;
  }

  // ":" "=" 是 为 after a key word, with the blanks around it; npos when there is none.
  std::size_t SeparatorEnd(std::size_t at) const {
    at = SkipBlanks(at);
    const int code = CodeAt(at);
    if (code == ':' || code == '=' || WordAt(at, cp936::kIs) || WordAt(at, cp936::kAs)) {
      return SkipBlanks(After(at));
    }
    return npos;
  }

  // Where the tonic may start after a key word at at: 基调 and 原调 with an optional separator,
  // 调 with a separator, "key" with an optional ":" or "of". npos when no key word is here.
  std::size_t KeyWordEnd(std::size_t at, int previous) const {
    if (WordAt(at, cp936::kBaseKey) || WordAt(at, cp936::kOriginalKey)) {
      const std::size_t separated = SeparatorEnd(at + 4);
      return separated != npos ? separated : SkipBlanks(at + 4);
    }
    if (WordAt(at, cp936::kKey)) return SeparatorEnd(at + 2);
    if (IsLetterOrDigit(previous)) return npos;
    std::size_t end = WholeWordAt(at, "key");
    if (end == npos) return npos;
    end = SkipBlanks(end);
    if (CodeAt(end) == ':') return SkipBlanks(After(end));
    const std::size_t of = WholeWordAt(end, "of");
    return of != npos ? SkipBlanks(of) : end;
  }

  // "1=<tonic>" or "6=<tonic>", with a "调" after it taken along.
  std::optional<FoundKey> NumberedAt(std::size_t at) const {
    const int digit = CodeAt(at);
    if (digit != '1' && digit != '6') return std::nullopt;
    std::size_t p = SkipBlanks(After(at));
    if (CodeAt(p) != '=') return std::nullopt;
    const auto tonic = TonicAt(SkipBlanks(After(p)));
    if (!tonic) return std::nullopt;
    std::size_t end = tonic->end;
    if (WordAt(end, cp936::kKey)) {
      end += 2;
    } else if (IsLetterOrDigit(CodeAt(end))) {
      return std::nullopt;
    }
    const Mode mode = digit == '6' ? Mode::kMinor : Mode::kUnsaid;
    return FoundKey{Key{tonic->tonic, mode}, at, end - at};
  }

  std::optional<FoundKey> KeyAt(std::size_t at, int previous) const {
    const std::size_t afterKeyWord = KeyWordEnd(at, previous);
    if (afterKeyWord != npos) return KeyFrom(afterKeyWord, true);
    // A key that starts here must not continue a word, nor follow a lost sign.
    if (IsLetterOrDigit(previous) || previous == '?') return std::nullopt;
    if (auto numbered = NumberedAt(at)) return numbered;
    return KeyFrom(at, false);
  }

  const Text& text_;
};

}  // namespace

std::vector<FoundKey> FindKeys(const Text& text) { return KeyScanner(text).FindAll(); }

}  // namespace tonvia

// How the book matches titles: blanks at both ends do not count, nor does ASCII letter case,
// so an imported "Love Story" finds the detected "love story ". Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tonvia {

// text without the blanks at both ends: ASCII white space and the ideographic space U+3000.
std::string_view TrimBlanks(std::string_view text);

// The key the book files a title under: trimmed, ASCII capitals as small letters.
std::string TitleKey(std::string_view title);

}  // namespace tonvia

// UTF-8 checks the book needs at its edges.
#pragma once

#include <cstddef>
#include <string_view>

namespace tonvia {

// True when text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The number of characters of valid UTF-8 text.
std::size_t Utf8CharCount(std::string_view text);

// The longest start of text of at most maxBytes bytes that ends at a character boundary.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);

}  // namespace tonvia

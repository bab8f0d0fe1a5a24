// Conversions between the ANSI code page (936), UTF-16 and UTF-8, in one place. Every one takes
// an explicit length that never reaches beyond its input, so bytes without a terminating zero
// (a page whose last byte ends a multibyte character) convert exactly. Win32 only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/text.h"

namespace tonvia {

// UTF-8 bytes as an ANSI text value, up to the first zero byte or the end of the array,
// whichever comes first. Invalid sequences become the conversion's replacement character.
Text Utf8BytesToAnsi(const ByteArray& utf8Bytes);

// UTF-16 code units (two bytes each, little-endian) as an ANSI text value, up to the first zero
// code unit or the end of the array; an odd last byte is ignored. Characters the code page lacks
// become its default character.
Text WideBytesToAnsi(const ByteArray& wideBytes);

// UTF-16 text as an ANSI text value, up to its first zero unit.
Text WideToAnsi(const std::wstring& wide);

// UTF-8 bytes as UTF-16; empty when they cannot be converted.
std::wstring Utf8ToWide(const std::string& utf8);

// An ANSI text as UTF-16; empty when it cannot be converted.
std::wstring AnsiToWide(const Text& text);

// An ANSI text as UTF-8 bytes; empty when it cannot be converted.
std::string AnsiToUtf8(const Text& text);

// UTF-8 text as an ANSI text value, as Utf8BytesToAnsi does.
Text Utf8ToAnsi(std::string_view utf8);

// GBK bytes (code page 936) as UTF-8; none when they are not valid GBK.
std::optional<std::string> GbkToUtf8(std::string_view gbk);

}  // namespace tonvia

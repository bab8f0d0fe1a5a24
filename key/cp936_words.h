// The Chinese words and signs the key library reads and writes, as code page 936 bytes.
//
// They are written as escapes rather than as literals so that this library means the same bytes
// under every compiler: the fuzzer is built with clang, which has no GBK execution character set.
// key/tests/cp936_words_test.cpp checks each one against the literal the project's compilers
// make of it.
#pragma once

namespace tonvia::cp936 {

inline constexpr char kMajorKey[] = "\xB4\xF3\xB5\xF7";           // 大调
inline constexpr char kMinorKey[] = "\xD0\xA1\xB5\xF7";           // 小调
inline constexpr char kKey[] = "\xB5\xF7";                        // 调
inline constexpr char kBaseKey[] = "\xBB\xF9\xB5\xF7";            // 基调
inline constexpr char kOriginalKey[] = "\xD4\xAD\xB5\xF7";        // 原调
inline constexpr char kSharp[] = "\xC9\xFD";                      // 升
inline constexpr char kFlat[] = "\xBD\xB5";                       // 降
inline constexpr char kIs[] = "\xCA\xC7";                         // 是
inline constexpr char kAs[] = "\xCE\xAA";                         // 为
// The lead byte of the full-width forms of ASCII "！" to "～" (A3A1 to A3FE), here with "！".
inline constexpr char kFullWidthForms[] = "\xA3\xA1";                  // ！
inline constexpr char kTitleOpen[] = "\xA1\xB6";                  // 《
inline constexpr char kTitleClose[] = "\xA1\xB7";                 // 》
inline constexpr char kArrow[] = "\xA1\xFA";                      // →
inline constexpr char kOpenParen[] = "\xA3\xA8";                  // （
inline constexpr char kComma[] = "\xA3\xAC";                      // ，
inline constexpr char kCloseParen[] = "\xA3\xA9";                 // ）
inline constexpr char kColon[] = "\xA3\xBA";                      // ：
inline constexpr char kShiftLabel[] = "\xC9\xFD\xBD\xB5\xB5\xF7";  // 升降调

// The placeholders of the now-playing template.
inline constexpr char kTitlePlaceholder[] = "{\xB8\xE8\xC3\xFB}";                   // {歌名}
inline constexpr char kKeyTextPlaceholder[] = "{\xBB\xF9\xB5\xF7}";                 // {基调}
inline constexpr char kOriginalKeyPlaceholder[] = "{\xD4\xAD\xB5\xF7}";             // {原调}
inline constexpr char kShiftedKeyPlaceholder[] = "{\xB5\xF7}";                      // {调}
inline constexpr char kShiftPlaceholder[] = "{\xC9\xFD\xBD\xB5}";                   // {升降}
inline constexpr char kSingerKeyPlaceholder[] = "{\xCE\xD2\xB5\xC4\xB5\xF7}";       // {我的调}

}  // namespace tonvia::cp936

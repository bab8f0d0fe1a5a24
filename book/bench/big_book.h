// The book at the size a long-time singer reaches: 100,000 keys, a saved answer for each and
// 1,000,000 played songs; and the work the book does for it. Shared by the benchmark (native)
// and the timing program (Windows, under Wine).
#pragma once

#include <string>

#include "book/key_book.h"

namespace tonvia {

inline constexpr int kBigBookKeys = 100000;
inline constexpr int kBigBookPlays = 1000000;
inline constexpr char kBigBookSite[] = "http://keys.example.com";

// Makes the big book at path (UTF-8, no file there yet); false when that failed.
bool MakeBigBook(const std::string& path);

// One tick with song number `song` detected: its key and saved answer looked up, the site's
// answer saved and the play recorded. False when the play was not recorded.
bool TickWork(KeyBook& book, int song);

// A CSV table of `rows` new titles with keys, as a spreadsheet saves it.
std::string ImportTable(int rows);

}  // namespace tonvia

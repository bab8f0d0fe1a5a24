// What the book's tests share: a fresh folder per test, a clock the test sets, and the GBK
// decoding the Win32 side gives the book (iconv natively, code page 936 on Windows).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "book/key_book.h"

namespace tonvia {

class BookTest : public ::testing::Test {
 protected:
  BookTest();
  ~BookTest() override;

  // A path in this test's folder (UTF-8).
  std::string PathOf(const std::string& name) const;
  std::string BookPath() const { return PathOf("tonvia.db"); }
  KeyBook::Clock Clock() { return [this] { return now_; }; }

  std::int64_t now_ = 1765000000;  // 2025-12-06, a fixed time

 private:
  std::string folder_;
};

// GBK bytes as UTF-8, none when they are not GBK.
std::optional<std::string> DecodeGbkForTest(std::string_view bytes);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// Names in the folder, sorted.
std::vector<std::string> ListFolder(const std::string& path);

}  // namespace tonvia

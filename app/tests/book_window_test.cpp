// The key-book window in-process, opened by the main window's menu command over a book in a
// temporary folder: import through the window's file request, the report, the search box, the
// key edit, delete, export, a book that cannot be used, one instance, and Esc.
#include "app/book_window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tests/shell_fixture.h"
#include "win/code_page.h"

namespace tonvia {
namespace {

std::wstring Wide(const std::string& ansi) { return AnsiToWide(ansi); }

std::wstring TextOf(HWND window) {
  wchar_t text[2048] = {};
  GetWindowTextW(window, text, 2048);
  return text;
}

// Each row's cells joined by " | ".
std::vector<std::wstring> Rows(HWND list) {
  std::vector<std::wstring> rows;
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  const int columns = static_cast<int>(
      SendMessageW(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0));
  for (int r = 0; r < count; ++r) {
    std::wstring row;
    for (int c = 0; c < columns; ++c) {
      wchar_t cell[512] = {};
      LVITEMW item = {};
      item.iSubItem = c;
      item.pszText = cell;
      item.cchTextMax = 512;
      SendMessageW(list, LVM_GETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
      row += (c ? L" | " : L"") + std::wstring(cell);
    }
    rows.push_back(row);
  }
  return rows;
}

std::string ReadWholeFile(const std::string& path) {
  std::string bytes;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char buffer[4096];
  DWORD read = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

class BookWindowTest : public ShellTest {
 protected:
  // Opens the window from the main window's menu, over the book at ansiPath.
  void OpenBook(const std::string& ansiPath) {
    WriteSettingsFile("[酷狗]\r\n酷狗盘符=E\r\n[曲库]\r\n文件=" + ansiPath + "\r\n");
    ASSERT_TRUE(CreateMainWindow());
    main_->menus().Run(static_cast<int>(CommandId::OpenBook));
    Pump();
    window_ = ThreadWindowOfClass("TonviaBookWindow");
  }

  void Request(BookFileRequest request, const std::string& ansiPath) {
    COPYDATASTRUCT data = {static_cast<ULONG_PTR>(request), static_cast<DWORD>(ansiPath.size()),
                           const_cast<char*>(ansiPath.data())};
    SendMessageW(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  }
  HWND Control(BookControl c) const { return GetDlgItem(window_, BookControlId(c)); }
  void Click(BookControl c) {
    SendMessageW(Control(c), BM_CLICK, 0, 0);
    Pump();
  }

  HWND window_ = nullptr;
};

TEST_F(BookWindowTest, ImportsFiltersEditsDeletesAndExports) {
  OpenBook(folder_ + "book.db");
  ASSERT_NE(window_, nullptr);
  // GBK with a header, a title with a quoted line break and a row without a title.
  WriteWholeFile(folder_ + "keys.csv",
                 "歌名,我的调\r\n晴天,D调\r\n\"两行\r\n的歌\",\"E调, 低两个半音\"\r\n,没有歌名的调\r\n");
  Request(BookFileRequest::ImportKeys, folder_ + "keys.csv");
  EXPECT_EQ(TextOf(Control(BookControl::Status)), L"导入了 2 行，跳过 1 行：第 5 行没有歌名。");
  std::vector<std::wstring> rows = Rows(Control(BookControl::Keys));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].rfind(L"两行 的歌 | E调, 低两个半音 | ", 0), 0u) << rows[0];

  SetWindowTextW(Control(BookControl::Search), L"晴");
  Pump();
  rows = Rows(Control(BookControl::Keys));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rfind(L"晴天 | D调 | ", 0), 0u) << rows[0];

  // Selecting shows the key; the edited key is saved; delete removes the title.
  LVITEMW select = {};
  select.stateMask = select.state = LVIS_SELECTED;
  SendMessageW(Control(BookControl::Keys), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&select));
  EXPECT_EQ(TextOf(Control(BookControl::KeyEdit)), L"D调");
  SetWindowTextW(Control(BookControl::KeyEdit), L"升半音");
  Click(BookControl::SaveKey);
  EXPECT_EQ(main_->book().MyKeyFor("晴天"), std::optional<Text>("升半音"));
  EXPECT_EQ(TextOf(Control(BookControl::Status)), L"已保存《晴天》的调。");
  Click(BookControl::Delete);
  EXPECT_EQ(main_->book().MyKeyFor("晴天"), std::nullopt);
  EXPECT_TRUE(Rows(Control(BookControl::Keys)).empty());

  Request(BookFileRequest::ExportKeys, folder_ + "out.csv");
  const std::string exported = ReadWholeFile(folder_ + "out.csv");
  EXPECT_EQ(exported.rfind(u8"\xEF\xBB\xBF歌名,我的调,保存时间\r\n\"两行\r\n的歌\",\"E调, 低两个半音\",", 0), 0u)
      << exported;
  EXPECT_EQ(TextOf(Control(BookControl::Status)), L"已导出到 " + Wide(folder_ + "out.csv") + L"。");
}

TEST_F(BookWindowTest, HistoryShowsTheNewestPlayFirstOnOneLineEach) {
  OpenBook(folder_ + "book.db");
  ASSERT_NE(window_, nullptr);
  EXPECT_TRUE(Rows(Control(BookControl::History)).empty());
  main_->book().AddPlay("晴天", "周杰伦 - 晴天.krc", "我的调：G\r\n\r\n《晴天》 基调：G\r\n", KeySource::MyKey);
  main_->book().AddPlay("无人知晓", "某人 - 无人知晓.krc", "", KeySource::None);
  main_->menus().Run(static_cast<int>(CommandId::OpenBook));  // brings it forward, refreshed
  Pump();
  const std::vector<std::wstring> rows = Rows(Control(BookControl::History));
  ASSERT_EQ(rows.size(), 2u);
  // The time column ("YYYY-MM-DD HH:MM") comes first.
  EXPECT_EQ(rows[0].substr(16), L" | 无人知晓 |  | 无") << rows[0];
  EXPECT_EQ(rows[1].substr(16), L" | 晴天 | 我的调：G 《晴天》 基调：G | 我的调") << rows[1];
}

TEST_F(BookWindowTest, ABookThatCannotBeUsedSaysWhyInsteadOfLists) {
  WriteWholeFile(folder_ + "not-a-folder", "x");
  OpenBook(folder_ + "not-a-folder\\book.db");
  ASSERT_NE(window_, nullptr);
  EXPECT_EQ(Control(BookControl::Keys), nullptr);
  EXPECT_EQ(Control(BookControl::History), nullptr);
  EXPECT_EQ(TextOf(Control(BookControl::Problem)).rfind(L"曲库现在不能用：曲库所在的文件夹或文件不能写入", 0), 0u)
      << TextOf(Control(BookControl::Problem)).size();
}

TEST_F(BookWindowTest, OneInstanceThatEscCloses) {
  OpenBook(folder_ + "book.db");
  // Again, from the system menu.
  SendMessageA(main_->hwnd(), WM_SYSCOMMAND, static_cast<WPARAM>(CommandId::OpenBook), 0);
  Pump();
  EXPECT_EQ(CountThreadWindowsOfClass("TonviaBookWindow"), 1);
  EXPECT_EQ(ThreadWindowOfClass("TonviaBookWindow"), window_);
  PostMessageW(Control(BookControl::Search), WM_KEYDOWN, VK_ESCAPE, 1);
  Pump();
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_TRUE(windows_.Any()) << "the main window stays";
}

}  // namespace
}  // namespace tonvia

// The box "关于 Tonvia": its text from what the program uses now, and the system menu's item
// that shows it modal to the main window.
#include "app/about_box.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/tests/shell_fixture.h"
#include "lookup/site_address.h"
#include "res/version.h"
#include "tests/support/temp_folder.h"

namespace tonvia {
namespace {

Text ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  const Text text(path);
  return text.substr(0, text.find_last_of('\\') + 1);
}

Text Expected(const Text& site, const Text& book, const Text& settingsFile) {
  return Text("Tonvia ") + TONVIA_VERSION_TEXT + "\r\n\r\n查询站点：" + site + "\r\n曲库：" + book +
         "\r\n设置文件：" + settingsFile;
}

TEST(AboutTextTest, TellsTheVersionSiteBookAndSettingsFileInUse) {
  TempFolder folder;
  const Text primary = folder.Path() + "vazada.ini";
  const Text fallback = folder.Path() + "fallback.ini";
  const Text defaultBook = folder.Path() + "default.db";
  struct Case {
    const char* name;
    const char* primaryBytes;   // nullptr: no primary file
    const char* fallbackBytes;  // nullptr: no fallback file
    Text defaultBook;
    Text expected;
  };
  const Case cases[] = {
      {"no settings yet: the defaults, and the file still to be made", nullptr, nullptr, defaultBook,
       Expected(kDefaultSiteAddress, defaultBook, primary + "（尚不存在）")},
      {"site and book as written, the site's trailing slashes dropped",
       "[查询]\r\n站点=http://127.0.0.1:9000/keys//\r\n[曲库]\r\n文件=D:\\歌\\my.db\r\n", nullptr, defaultBook,
       Expected("http://127.0.0.1:9000/keys", "D:\\歌\\my.db", primary)},
      {"an empty site is the default address; a relative book is beside the program", nullptr,
       "[查询]\r\n站点=\r\n[曲库]\r\n文件=book.db\r\n", defaultBook,
       Expected(kDefaultSiteAddress, ProgramFolder() + "book.db", fallback)},
      {"no book named and no default book", "[酷狗]\r\n酷狗盘符=E\r\n", nullptr, Text(),
       Expected(kDefaultSiteAddress, "（无）", primary)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteFileA(primary.c_str());
    DeleteFileA(fallback.c_str());
    const auto write = [](const Text& path, const char* bytes) {
      HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      ASSERT_NE(file, INVALID_HANDLE_VALUE);
      DWORD written = 0;
      WriteFile(file, bytes, static_cast<DWORD>(std::strlen(bytes)), &written, nullptr);
      CloseHandle(file);
    };
    if (c.primaryBytes) write(primary, c.primaryBytes);
    if (c.fallbackBytes) write(fallback, c.fallbackBytes);
    const Settings settings({primary, fallback, c.defaultBook});
    const ProgramBook book(settings);
    EXPECT_EQ(AboutText(settings, book), c.expected);
  }
}

// What the open about box shows, read from inside its own message loop, which is then ended.
struct SeenBox {
  bool found = false;
  std::string text;
  HWND owner = nullptr;
  bool ownerEnabled = true;
};
SeenBox gSeenBox;

void CALLBACK ReadAboutBox(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = ThreadWindowOfClass("#32770");
  if (!box || WindowText(box) != kAboutCaption) return;  // not shown yet: the timer comes again
  KillTimer(nullptr, timer);
  gSeenBox.found = true;
  gSeenBox.text = WindowText(GetDlgItem(box, 0xFFFF));
  gSeenBox.owner = GetWindow(box, GW_OWNER);
  gSeenBox.ownerEnabled = IsWindowEnabled(gSeenBox.owner) != FALSE;
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST_F(ShellTest, TheSystemMenuItemShowsTheAboutBoxModalToTheMainWindow) {
  WriteSettingsFile("[查询]\r\n站点=http://127.0.0.1:9000\r\n[曲库]\r\n文件=" + folder_ + "book.db\r\n");
  ASSERT_TRUE(CreateMainWindow());
  main_->Show();
  HWND window = main_->hwnd();
  const int id = static_cast<int>(CommandId::About);
  char text[64] = {};
  GetMenuStringA(GetSystemMenu(window, FALSE), id, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "关于 Tonvia…");

  gSeenBox = SeenBox();
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, &ReadAboutBox);
  SendMessageA(window, WM_SYSCOMMAND, id, 0);  // returns when the box is closed
  KillTimer(nullptr, timer);
  ASSERT_TRUE(gSeenBox.found);
  EXPECT_EQ(gSeenBox.text, Expected("http://127.0.0.1:9000", folder_ + "book.db", settingsFile_));
  EXPECT_EQ(gSeenBox.owner, window);
  EXPECT_FALSE(gSeenBox.ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(window));
}

}  // namespace
}  // namespace tonvia

#include "win/settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"
#include "win/kernel_handle.h"

namespace tonvia {
namespace {

void WriteBytes(const Text& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(SettingsTest, EachGetterReadsItsKeyWholeAfreshOrEmpty) {
  TempFolder folder;
  const Text path = folder.Path() + "vazada.ini";
  const Settings settings({path, Text()});
  EXPECT_FALSE(settings.Exists());
  EXPECT_EQ(settings.DriveLetter(), "");
  EXPECT_EQ(settings.Site(), "");
  EXPECT_EQ(settings.NowPlayingFile(), "");
  EXPECT_EQ(settings.NowPlayingTemplate(), "");

  // Values longer than any fixed buffer come back whole, not cut and not dropped.
  const Text longSite = "http://keys.example/" + Text(20000, 'a');
  WriteBytes(path, "[酷狗]\r\n酷狗盘符=" + Text(12000, 'D') + "\r\n[查询]\r\n站点=" + longSite +
                       "\r\n[输出]\r\n文件=C:\\歌\\now.txt\r\n格式={歌名}\\n{调}\r\n");
  EXPECT_TRUE(settings.Exists());
  EXPECT_EQ(settings.DriveLetter(), Text(12000, 'D'));
  EXPECT_EQ(settings.Site(), longSite);
  EXPECT_EQ(settings.NowPlayingFile(), "C:\\歌\\now.txt");
  EXPECT_EQ(settings.NowPlayingTemplate(), "{歌名}\\n{调}");

  // Read afresh: a change to the file shows at the next call.
  WriteBytes(path, "[查询]\r\n站点=http://other\r\n");
  EXPECT_EQ(settings.Site(), "http://other");
  EXPECT_EQ(settings.DriveLetter(), "");
}

TEST(SettingsTest, TheBookFileIsTheNamedPathElseTheDefaultBook) {
  TempFolder folder;
  const Text path = folder.Path() + "vazada.ini";
  const Settings settings({path, Text(), "D:\\default.db"});
  EXPECT_EQ(settings.BookFile(), "D:\\default.db");
  WriteBytes(path, "[曲库]\r\n文件=\r\n");
  EXPECT_EQ(settings.BookFile(), "D:\\default.db");
  WriteBytes(path, "[曲库]\r\n文件=曲库\\我的.db\r\n");
  EXPECT_EQ(settings.BookFile(), "曲库\\我的.db");
  EXPECT_EQ(Settings({path, Text()}).BookFile(), "曲库\\我的.db");
}

TEST(SettingsTest, SavingTheDriveLetterKeepsTheOtherKeys) {
  TempFolder folder;
  const Text path = folder.Path() + "vazada.ini";
  WriteBytes(path, "[查询]\r\n站点=http://keys\r\n");
  const Settings settings({path, Text()});
  settings.SaveDriveLetter("F");
  EXPECT_EQ(settings.DriveLetter(), "F");
  settings.SaveDriveLetter("");
  EXPECT_EQ(settings.DriveLetter(), "");
  EXPECT_EQ(settings.Site(), "http://keys");
}

TEST(SettingsTest, AFolderOfTheFilesNameCountsAsPresent) {
  TempFolder folder;
  folder.MakeFolder("vazada.ini");
  const Settings settings({folder.Path() + "vazada.ini", Text()});
  EXPECT_TRUE(settings.Exists());
  EXPECT_EQ(settings.DriveLetter(), "");
}

// The primary file cannot be written (its folder cannot be made, as for C:\ without the right to
// write there, or another program holds it open against writers): the saved letter goes to the fallback, with the primary's
// other settings, and is what the next start reads. A writable primary never makes a fallback.
TEST(SettingsTest, ASaveThePrimaryRefusesGoesToTheFallbackAndIsReadFromThere) {
  struct Case {
    const char* what;
    const char* primaryFolder;   // below the temporary folder
    const char* primaryContent;  // nullptr: no primary file
    bool locked;  // held open against writers meanwhile
    bool toFallback;
  };
  for (const Case& c : {Case{"primary writable", "", nullptr, false, false},
                        Case{"primary's folder missing", "missing\\", nullptr, false, true},
                        Case{"primary locked", "", "[查询]\r\n站点=http://keys\r\n", true, true}}) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    folder.MakeFolder("appdata");
    const Text primary = folder.Path() + c.primaryFolder + "vazada.ini";
    const Text fallback = folder.Path() + "appdata\\Tonvia\\vazada.ini";
    if (c.primaryContent) WriteBytes(primary, c.primaryContent);
    KernelHandle lock;
    if (c.locked) {
      lock.Reset(CreateFileA(primary.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
      ASSERT_TRUE(lock.Valid());
    }

    const Settings settings({primary, fallback});
    EXPECT_EQ(settings.Exists(), c.primaryContent != nullptr);
    settings.SaveDriveLetter("F");
    EXPECT_TRUE(settings.Exists());
    EXPECT_EQ(settings.FileInUse(), c.toFallback ? fallback : primary);
    EXPECT_EQ(folder.Exists("appdata\\Tonvia\\vazada.ini"), c.toFallback);
    // The next start, and the next save, keep to the same file.
    const Settings next({primary, fallback});
    EXPECT_EQ(next.DriveLetter(), "F");
    next.SaveDriveLetter("G");
    EXPECT_EQ(settings.DriveLetter(), "G");
    if (c.primaryContent) {
      EXPECT_EQ(next.Site(), "http://keys");
    }
  }
}

// The window-title switch is on unless its value says off; a value that merely contains an off
// word stays on.
TEST(SettingsTest, TheWindowTitleSwitchIsOnUnlessItsValueSaysOff) {
  struct Case {
    const char* file;  // nullptr: no settings file
    bool on;
  };
  for (const Case& c : {Case{nullptr, true}, Case{"[酷狗]\r\n酷狗盘符=E\r\n", true},
                        Case{"[检测]\r\n窗口标题=\r\n", true},
                        Case{"[检测]\r\n窗口标题=1\r\n", true},
                        Case{"[检测]\r\n窗口标题=是\r\n", true},
                        Case{"[检测]\r\n窗口标题=offline\r\n", true},
                        Case{"[检测]\r\n窗口标题=否认\r\n", true},
                        Case{"[检测]\r\n窗口标题=0\r\n", false},
                        Case{"[检测]\r\n窗口标题= 否 \r\n", false},
                        Case{"[检测]\r\n窗口标题=关\r\n", false},
                        Case{"[检测]\r\n窗口标题=OFF\r\n", false},
                        Case{"[检测]\r\n窗口标题=False\r\n", false},
                        Case{"[检测]\r\n窗口标题=No\r\n", false}}) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    TempFolder folder;
    const Text path = folder.Path() + "vazada.ini";
    if (c.file) WriteBytes(path, c.file);
    EXPECT_EQ(Settings({path, Text()}).WindowTitles(), c.on);
  }
}

// Settings saved in the fallback are read from there while no primary file exists, and the
// primary, once it exists and is the newer, is read again.
TEST(SettingsTest, TheFallbackIsReadOnlyWhileThePrimaryIsMissingOrOlder) {
  TempFolder folder;
  folder.MakeFolder("Tonvia");
  const Text primary = folder.Path() + "vazada.ini";
  const Text fallback = folder.Path() + "Tonvia\\vazada.ini";
  WriteBytes(fallback, "[酷狗]\r\n酷狗盘符=D\r\n");
  const Settings settings({primary, fallback});
  EXPECT_TRUE(settings.Exists());
  EXPECT_EQ(settings.DriveLetter(), "D");
  settings.SaveDriveLetter("E");  // into the file in use: the fallback
  EXPECT_FALSE(folder.Exists("vazada.ini"));
  EXPECT_EQ(settings.DriveLetter(), "E");

  Sleep(20);
  WriteBytes(primary, "[酷狗]\r\n酷狗盘符=P\r\n");
  EXPECT_EQ(settings.FileInUse(), primary);
  EXPECT_EQ(settings.DriveLetter(), "P");
}

}  // namespace
}  // namespace tonvia

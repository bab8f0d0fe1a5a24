#include "win/settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace tonvia {
namespace {

void WriteBytes(const Text& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(SettingsTest, EachGetterReadsItsKeyWholeAfreshOrEmpty) {
  TempFolder folder;
  const Text path = folder.Path() + "vazada.ini";
  const Settings settings(path);
  EXPECT_FALSE(settings.Exists());
  EXPECT_EQ(settings.DriveLetter(), "");
  EXPECT_EQ(settings.Site(), "");
  EXPECT_EQ(settings.NowPlayingFile(), "");

  // Values longer than any fixed buffer come back whole, not cut and not dropped.
  const Text longSite = "http://keys.example/" + Text(20000, 'a');
  WriteBytes(path, "[酷狗]\r\n酷狗盘符=" + Text(12000, 'D') + "\r\n[查询]\r\n站点=" + longSite +
                       "\r\n[输出]\r\n文件=C:\\歌\\now.txt\r\n");
  EXPECT_TRUE(settings.Exists());
  EXPECT_EQ(settings.DriveLetter(), Text(12000, 'D'));
  EXPECT_EQ(settings.Site(), longSite);
  EXPECT_EQ(settings.NowPlayingFile(), "C:\\歌\\now.txt");

  // Read afresh: a change to the file shows at the next call.
  WriteBytes(path, "[查询]\r\n站点=http://other\r\n");
  EXPECT_EQ(settings.Site(), "http://other");
  EXPECT_EQ(settings.DriveLetter(), "");
}

TEST(SettingsTest, SavingTheDriveLetterKeepsTheOtherKeys) {
  TempFolder folder;
  const Text path = folder.Path() + "vazada.ini";
  WriteBytes(path, "[查询]\r\n站点=http://keys\r\n");
  const Settings settings(path);
  settings.SaveDriveLetter("F");
  EXPECT_EQ(settings.DriveLetter(), "F");
  settings.SaveDriveLetter("");
  EXPECT_EQ(settings.DriveLetter(), "");
  EXPECT_EQ(settings.Site(), "http://keys");
}

TEST(SettingsTest, AFolderOfTheFilesNameCountsAsPresent) {
  TempFolder folder;
  folder.MakeFolder("vazada.ini");
  const Settings settings(folder.Path() + "vazada.ini");
  EXPECT_TRUE(settings.Exists());
  EXPECT_EQ(settings.DriveLetter(), "");
}

}  // namespace
}  // namespace tonvia

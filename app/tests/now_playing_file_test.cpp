// The now-playing file: its text, its setting and the whole-file replacement.
#include "app/now_playing_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

#include "key/key_format.h"
#include "tests/support/temp_folder.h"
#include "tick/memory_field_store.h"

namespace tonvia {
namespace {

std::string ReadFile(const Text& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const Text& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct TextCase {
  const char* name;
  const char* title;    // code page 936, as the fields hold it
  const char* results;  // code page 936
  const char* expected;  // UTF-8
};

TEST(NowPlayingText, TitleThenTheNonBlankLinesOfTheResultsInUtf8) {
  const TextCase cases[] = {
      {"key text as the lookup formats it", "青石巷",
       "\r\n\r\n《青石巷》 原唱：林晚舟 基调：C大调 \r\n\r\n《青石巷》(Live版) 基调：D大调 ",
       u8"青石巷\r\n《青石巷》 原唱：林晚舟 基调：C大调\r\n《青石巷》(Live版) 基调：D大调\r\n"},
      {"not found", "无人知晓的歌", "貌似什么都木有搜到哦~", u8"无人知晓的歌\r\n貌似什么都木有搜到哦~\r\n"},
      {"text typed by the user: lone line feeds, blank-only lines, inner blanks kept", "t",
       "a\n \t\n\tb  c\t\r\r\n", u8"t\r\na\r\n\tb  c\r\n"},
      {"nothing in the results", "歌", "", u8"歌\r\n"},
      // 乗 is 81 5C and 怀 is BB B3: trail bytes are never blanks or line breaks, so whole
      // characters survive trimming.
      {"two-byte characters at line ends", "乗", "乗 \r\n怀", u8"乗\r\n乗\r\n怀\r\n"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NowPlayingText(c.title, c.results), c.expected);
  }
}

// The template or, without one, the fixed shape of what the box shows, shift lines included.
TEST(NowPlayingFileText, TheTemplateExpandedOrTheFixedShapeOfTheBox) {
  struct Case {
    const char* name;
    const char* pattern;
    const char* results;  // as found, before the shift
    int shift;
    const char* expected;  // UTF-8
  };
  const Case cases[] = {
      {"no template, no shift", "", "基调：G大调", 0, u8"歌\r\n基调：G大调\r\n"},
      {"no template, a shift: the box's lines", "", "基调：G大调", -2,
       u8"歌\r\n升降调 -2：G大调 → F大调（1=F，Auto-Tune：F Major）\r\n基调：G大调\r\n"},
      {"a found song", "{歌名} {调}\\n", "基调：G大调", 0, u8"歌 G大调\r\n"},
      {"a shifted song", "{歌名} {原调}{升降}={调}", "基调：G大调", 2, u8"歌 G大调+2=A大调"},
      {"a song not found", "{歌名}|{基调}|{调}", "貌似什么都木有搜到哦~", 0,
       u8"歌|貌似什么都木有搜到哦~|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShiftMemory shifts(nullptr);
    shifts.Remember("歌", c.shift);
    PresentedSong song(shifts, nullptr);
    MemoryFieldStore fields;
    song.PresentHandlingMessages(fields, "歌", c.results);
    EXPECT_EQ(NowPlayingFileText(c.pattern, song.NowPlaying(), song.Shown()), c.expected);
  }
}

// With a key book: the singer's key comes from it, and a song's shift is kept in it for the next
// run.
TEST(NowPlayingFileText, TheSingersKeyFromTheBookAndTheShiftKeptThere) {
  TempFolder folder;
  const Settings settings({folder.Path() + "vazada.ini", Text(), folder.Path() + "book.db"});
  const Text found = "我的调：F大调\r\n\r\n基调：G大调";
  {
    ProgramBook book(settings);
    ASSERT_TRUE(book.Ready());
    ASSERT_EQ(book.SetMyKey("歌", "F大调"), WriteResult::Done);
    ShiftMemory shifts(&book);
    PresentedSong song(shifts, &book);
    MemoryFieldStore fields;
    song.PresentHandlingMessages(fields, "歌", found);
    ASSERT_TRUE(song.ShiftUp() && song.ShiftUp());
    EXPECT_EQ(NowPlayingFileText("{我的调}|{原调}|{调}|{升降}", song.NowPlaying(), song.Shown()),
              u8"F大调|F大调|G大调|+2");
  }
  ProgramBook book(settings);
  ShiftMemory shifts(&book);
  PresentedSong song(shifts, &book);
  MemoryFieldStore fields;
  song.PresentHandlingMessages(fields, "歌", found);
  EXPECT_EQ(fields.Read(Field::Results), ShiftBlock(found, 2) + found);
}

TEST(NowPlayingFile, WrittenOnlyWhenTheSettingNamesAFile) {
  TempFolder folder;
  const Text settings = folder.Path() + "vazada.ini";
  const Text target = folder.Path() + "现在播放.txt";
  struct SettingCase {
    const char* name;
    const char* content;  // the settings file; nullptr: none
    bool written;
  };
  const Text named = "[酷狗]\r\n酷狗盘符=E\r\n[输出]\r\n文件=" + target + "\r\n";
  const SettingCase cases[] = {
      {"no settings file", nullptr, false},
      {"no key", "[酷狗]\r\n酷狗盘符=E\r\n", false},
      {"empty value", "[输出]\r\n文件=\r\n", false},
      {"a path", named.c_str(), true},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteFileA(settings.c_str());
    DeleteFileA(target.c_str());
    if (c.content) WriteFile(settings, c.content);
    ShiftMemory shifts(nullptr);
    PresentedSong song(shifts, nullptr);
    MemoryFieldStore fields;
    song.PresentHandlingMessages(fields, "歌", "基调：C");
    WriteNowPlayingFile(Settings({settings, Text()}), song);
    EXPECT_EQ(folder.Exists("现在播放.txt"), c.written);
    if (c.written) {
      EXPECT_EQ(ReadFile(target), u8"歌\r\n基调：C\r\n");
    }
    EXPECT_EQ(Settings({settings, Text()}).NowPlayingFile(), c.written ? target : Text());
  }
}

TEST(ReplaceFileContents, ReplacesTheWholeFileOrLeavesItAsItWas) {
  TempFolder folder;
  const Text path = folder.Path() + "now.txt";
  ASSERT_TRUE(ReplaceFileContents(path, "first"));
  EXPECT_EQ(ReadFile(path), "first");
  ASSERT_TRUE(ReplaceFileContents(path, "second, longer"));
  ASSERT_TRUE(ReplaceFileContents(path, "3"));
  EXPECT_EQ(ReadFile(path), "3");
  EXPECT_EQ(folder.List(), std::vector<Text>{"now.txt"});

  // Failures: a folder that does not exist, and a folder where the file should be.
  EXPECT_FALSE(ReplaceFileContents(folder.Path() + "missing\\now.txt", "x"));
  folder.MakeFolder("taken");
  EXPECT_FALSE(ReplaceFileContents(folder.Path() + "taken", "x"));
  EXPECT_EQ(folder.List(), (std::vector<Text>{"now.txt", "taken"}));
  EXPECT_EQ(folder.List("taken\\"), std::vector<Text>{});
  EXPECT_EQ(ReadFile(path), "3");
}

// A reader that opens the file while it is being replaced sees one whole version, never a mix
// or a short file.
TEST(ReplaceFileContents, AReaderNeverSeesHalfAFile) {
  TempFolder folder;
  const Text path = folder.Path() + "now.txt";
  const std::string versions[] = {std::string(20000, 'a'), std::string(30000, 'b')};
  ASSERT_TRUE(ReplaceFileContents(path, versions[0]));

  std::atomic<bool> done{false};
  std::atomic<int> reads{0};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!done) {
      std::ifstream file(path, std::ios::binary);
      if (!file) continue;  // not there between two renames: a miss, not a tear
      const std::string text{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
      ++reads;  // an empty file read is a tear
      if (text != versions[0] && text != versions[1]) ++torn;
    }
  });
  for (int i = 0; i < 300; ++i) ReplaceFileContents(path, versions[i % 2]);
  done = true;
  reader.join();
  EXPECT_GT(reads, 0);
  EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace tonvia

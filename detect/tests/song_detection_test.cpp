#include "detect/song_detection.h"

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tick/memory_field_store.h"
#include "tests/support/temp_folder.h"

namespace tonvia {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A window whose lyric cache folder is a temporary folder: the drive-letter field holds its
// drive letter and the suffix field the rest of its path. The step after the detection records
// the songs it is given.
class SongDetectionTest : public ::testing::Test {
 protected:
  SongDetectionTest() {
    fields_.Write(Field::DriveLetter, folder_.DriveLetter());
    fields_.Write(Field::LyricFolderSuffix, folder_.PathAfterDriveLetter());
  }

  // The next step of the tick, which records the song it is given.
  class RecordingStep : public TickStep {
   public:
    explicit RecordingStep(std::vector<Text>& songs) : songs_(songs) {}
    bool RunHandlingMessages(FieldStore&, TickState& tick) const override {
      songs_.push_back(tick.song);
      return true;
    }

   private:
    std::vector<Text>& songs_;
  };

  void Tick() {
    TickSteps steps;
    steps.push_back(std::make_unique<LyricFolderDetection>());
    steps.push_back(std::make_unique<RecordingStep>(lookups_));
    RunTickHandlingMessages(steps, fields_);
  }

  TempFolder folder_;
  MemoryFieldStore fields_;
  std::vector<Text> lookups_;
};

struct TickCase {
  const char* what;
  std::vector<Text> files;
  std::vector<Text> folders;
  const char* fullName;  // expected full name
  const char* title;     // expected song title, and the lookup's title when not empty
  std::vector<Text> left;
};

TEST_F(SongDetectionTest, CutsTitleAndEmptiesFolder) {
  const TickCase cases[] = {
      {"first attempt", {"周杰伦 - 晴天(Live).krc"}, {}, "周杰伦 - 晴天(Live).krc", "晴天", {}},
      {"second attempt", {"周杰伦 - 晴天-1a2b.krc"}, {}, "周杰伦 - 晴天-1a2b.krc", "晴天", {}},
      {"no left marker", {"晴天.krc"}, {}, "晴天.krc", "", {}},
      {"no right marker", {"Artist - Title.krc"}, {}, "Artist - Title.krc", "", {}},
      {"other files go too, sub-folders stay",
       {"A - x(1).krc", "cover.jpg", "notes.txt"}, {"sub"}, "A - x(1).krc", "x", {"sub"}},
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    for (const Text& name : c.folders) folder.MakeFolder(name);
    for (const Text& name : c.files) folder.MakeFile(name);
    fields_.Write(Field::LyricFolderSuffix, folder.PathAfterDriveLetter());
    fields_.Write(Field::FullName, "old name");
    fields_.Write(Field::SongTitle, "old");
    lookups_.clear();

    Tick();

    EXPECT_EQ(fields_.Read(Field::FullName), c.fullName);
    EXPECT_EQ(fields_.Read(Field::SongTitle), c.title);
    EXPECT_EQ(folder.List(), c.left);
    if (*c.title) {
      EXPECT_THAT(lookups_, ElementsAre(c.title));
    } else {
      EXPECT_THAT(lookups_, IsEmpty());
    }
  }
}

TEST_F(SongDetectionTest, FindsNothingLeavesFieldsAndFolderAlone) {
  struct NothingCase {
    const char* what;
    std::vector<Text> files;
    std::vector<Text> folders;
    Text drive;   // drive-letter field
    Text suffix;  // appended to the folder's path after the drive letter
  };
  const Text ownDrive = folder_.DriveLetter();
  const NothingCase cases[] = {
      {"no lyric file", {"cover.jpg", "notes.txt"}, {}, ownDrive, ""},
      {"only a folder matches", {"notes.txt"}, {"dir.krc"}, ownDrive, ""},
      {"empty drive letter", {"A - x(1).krc"}, {}, "", ""},
      {"drive letter with colon", {"A - x(1).krc"}, {}, ownDrive + ":", ""},
      {"missing folder", {"A - x(1).krc"}, {}, ownDrive, "missing\\"},
  };
  for (const NothingCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Text& name : c.folders) folder_.MakeFolder(name);
    for (const Text& name : c.files) folder_.MakeFile(name);
    const std::vector<Text> before = folder_.List();
    fields_.Write(Field::DriveLetter, c.drive);
    fields_.Write(Field::LyricFolderSuffix, folder_.PathAfterDriveLetter() + c.suffix);
    fields_.Write(Field::FullName, "old name");
    fields_.Write(Field::SongTitle, "old");

    Tick();

    EXPECT_EQ(fields_.Read(Field::FullName), "old name");
    EXPECT_EQ(fields_.Read(Field::SongTitle), "old");
    EXPECT_EQ(folder_.List(), before);
    EXPECT_THAT(lookups_, IsEmpty());
    for (const Text& name : c.files) DeleteFileA((folder_.Path() + name).c_str());
    for (const Text& name : c.folders) RemoveDirectoryA((folder_.Path() + name).c_str());
  }
}

TEST_F(SongDetectionTest, NextTickFindsTheFolderEmptyAndKeepsWhatTheFirstShowed) {
  folder_.MakeFile("周杰伦 - 晴天-1a2b.krc");

  Tick();
  Tick();

  EXPECT_EQ(fields_.Read(Field::FullName), "周杰伦 - 晴天-1a2b.krc");
  EXPECT_EQ(fields_.Read(Field::SongTitle), "晴天");  // by the fallback right marker
  EXPECT_THAT(lookups_, ElementsAre("晴天"));
  EXPECT_THAT(folder_.List(), IsEmpty());
}

TEST_F(SongDetectionTest, MarkersAreReadFromTheFieldsAtEveryTick) {
  // What the user typed into the out-of-view marker fields takes effect at the next tick.
  fields_.Write(Field::TitleLeftMarker, "_");
  fields_.Write(Field::TitleRightMarker, "[");
  folder_.MakeFile("A_标题[x].krc");
  Tick();
  EXPECT_EQ(fields_.Read(Field::SongTitle), "标题");

  fields_.Write(Field::TitleRightMarker, "#");
  fields_.Write(Field::TitleFallbackRightMarker, "]");
  folder_.MakeFile("B_题目].krc");
  Tick();
  EXPECT_EQ(fields_.Read(Field::SongTitle), "题目");
  EXPECT_THAT(lookups_, ElementsAre("标题", "题目"));
}

TEST_F(SongDetectionTest, TwoLyricFilesUseTheFirstListedAndDeleteBoth) {
  folder_.MakeFile("A - x(1).krc");
  folder_.MakeFile("B - y(2).krc");

  Tick();

  // Which one is listed first is the file system's choice.
  const Text fullName = fields_.Read(Field::FullName);
  EXPECT_TRUE(fullName == "A - x(1).krc" || fullName == "B - y(2).krc") << fullName;
  EXPECT_EQ(fields_.Read(Field::SongTitle), fullName == "A - x(1).krc" ? "x" : "y");
  EXPECT_THAT(lookups_, ElementsAre(fields_.Read(Field::SongTitle)));
  EXPECT_THAT(folder_.List(), IsEmpty());
}

}  // namespace
}  // namespace tonvia

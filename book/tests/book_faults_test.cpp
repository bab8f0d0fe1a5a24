// The book when its file, its folder or another program is against it: the program goes on,
// nothing is deleted, and what was confirmed is kept.
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "book/key_book.h"
#include "book/sqlite_statement.h"
#include "book/tests/book_fixture.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tonvia {
namespace {

using BookFaultTest = BookTest;

// Checks that the book opened over a damaged file set it aside whole and started anew.
void ExpectSetAside(KeyBook& book, const std::string& damaged) {
  ASSERT_TRUE(book.Ready()) << book.ProblemDetail();
  const std::optional<std::string> aside = book.TakeSetAsideNotice();
  ASSERT_TRUE(aside);
  EXPECT_EQ(book.TakeSetAsideNotice(), std::nullopt);  // told once
  EXPECT_EQ(ReadFile(*aside), damaged);
  EXPECT_NE(aside->find("tonvia-damaged-20"), std::string::npos) << *aside;
  EXPECT_EQ(aside->substr(aside->size() - 3), ".db");
  // The new book works.
  EXPECT_EQ(book.SetMyKey("A", "C"), WriteResult::Done);
  EXPECT_EQ(book.MyKeyFor("a"), "C");
}

TEST_F(BookFaultTest, SetsAsideAFileThatIsNoDatabase) {
  const std::string contents[] = {"title,key\nA,C\n" + std::string(5000, 'x'), "hello",
                                  std::string(8192, '\0')};
  for (const std::string& content : contents) {
    WriteFile(BookPath(), content);
    KeyBook book(BookPath(), Clock());
    ExpectSetAside(book, content);
  }
  // Set aside within one second, each under a name of its own, beside the new book.
  const std::vector<std::string> names = ListFolder(PathOf(""));
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0].substr(names[0].size() - 5), "-2.db");
  EXPECT_EQ(names[1].substr(names[1].size() - 5), "-3.db");
  EXPECT_EQ(names[2], names[0].substr(0, names[0].size() - 5) + ".db");
  EXPECT_EQ(names[3], "tonvia.db");
}

TEST_F(BookFaultTest, SetsAsideADamagedBook) {
  {
    KeyBook book(BookPath(), Clock());
    ASSERT_EQ(book.SetMyKey("A", "C"), WriteResult::Done);
  }
  // The table list on the first page overwritten, the 100-byte file header kept.
  std::string bytes = ReadFile(BookPath());
  ASSERT_GT(bytes.size(), 4096u);
  for (std::size_t i = 100; i < 4096; ++i) bytes[i] = '\x5A';
  WriteFile(BookPath(), bytes);
  KeyBook book(BookPath(), Clock());
  ExpectSetAside(book, bytes);
}

TEST_F(BookFaultTest, LeavesADatabaseOfAnotherProgramAlone) {
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(BookPath().c_str(), &raw), SQLITE_OK);
    Connection db(raw);
    ASSERT_EQ(Execute(raw, "CREATE TABLE songs(name TEXT)"), SQLITE_OK);
  }
  const std::string before = ReadFile(BookPath());
  KeyBook book(BookPath(), Clock());
  EXPECT_FALSE(book.Ready());
  EXPECT_EQ(book.Problem(), BookProblem::ForeignFile);
  EXPECT_EQ(book.SetMyKey("A", "C"), WriteResult::Unavailable);
  EXPECT_EQ(ReadFile(BookPath()), before);
  EXPECT_EQ(ListFolder(PathOf("")).size(), 1u);
}

TEST_F(BookFaultTest, RunsAsWithoutABookWhereTheFolderCannotBeMade) {
  WriteFile(PathOf("file"), "x");
  KeyBook book(PathOf("file/Tonvia/tonvia.db"), Clock());
  EXPECT_FALSE(book.Ready());
  EXPECT_EQ(book.Problem(), BookProblem::CannotWrite);
  EXPECT_EQ(book.MyKeyFor("A"), std::nullopt);
  EXPECT_EQ(book.SetMyKey("A", "C"), WriteResult::Unavailable);
  EXPECT_EQ(book.AddPlay("A", "a.krc", "C", KeySource::Site), WriteResult::Unavailable);
  EXPECT_TRUE(book.ListMyKeys("", 10).empty());
  EXPECT_EQ(book.ImportKeyTable("A,1\n", DecodeGbkForTest).outcome, ImportOutcome::Unavailable);
  EXPECT_FALSE(book.ExportMyKeys(PathOf("keys.csv")));
}

TEST_F(BookFaultTest, MakesTheFoldersOfANewBook) {
  KeyBook book(PathOf(u8"AppData/Tonvia/tonvia.db"), Clock());
  ASSERT_TRUE(book.Ready()) << book.ProblemDetail();
  EXPECT_EQ(book.SetMyKey("A", "C"), WriteResult::Done);
}

TEST_F(BookFaultTest, SaysBusyAtOnceWhileAnotherProgramWrites) {
  KeyBook book(BookPath(), Clock());
  ASSERT_EQ(book.SetMyKey("A", "C"), WriteResult::Done);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(BookPath().c_str(), &raw), SQLITE_OK);
  Connection other(raw);
  ASSERT_EQ(Execute(raw, "BEGIN IMMEDIATE; INSERT INTO my_keys VALUES('b', 'B', 'D', 1)"),
            SQLITE_OK);

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(book.SetMyKey("A", "E"), WriteResult::Busy);
  EXPECT_EQ(book.AddPlay("A", "a.krc", "C", KeySource::MyKey), WriteResult::Busy);
  EXPECT_EQ(book.ImportKeyTable("F,1\n", DecodeGbkForTest).outcome, ImportOutcome::Busy);
  // Not waited on for long (the bound is generous for a loaded machine; the wait is 5 ms).
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // Reading goes on while the other one writes.
  EXPECT_EQ(book.MyKeyFor("A"), "C");
  EXPECT_TRUE(book.Ready());

  ASSERT_EQ(Execute(raw, "COMMIT"), SQLITE_OK);
  EXPECT_EQ(book.SetMyKey("A", "E"), WriteResult::Done);
  EXPECT_EQ(book.MyKeyFor("B"), "D");
  EXPECT_EQ(book.MyKeyFor("F"), std::nullopt);
}

TEST_F(BookFaultTest, IsUnavailableWhileAnotherProgramHoldsTheBookWholeAtOpening) {
  { KeyBook book(BookPath(), Clock()); }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(BookPath().c_str(), &raw), SQLITE_OK);
  Connection other(raw);
  ASSERT_EQ(Execute(raw, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "INSERT INTO my_keys VALUES('b', 'B', 'D', 1)"),
            SQLITE_OK);
  KeyBook held(BookPath(), Clock());
  EXPECT_FALSE(held.Ready());
  EXPECT_EQ(held.Problem(), BookProblem::Locked);
  EXPECT_EQ(held.TakeSetAsideNotice(), std::nullopt);

  ASSERT_EQ(Execute(raw, "COMMIT"), SQLITE_OK);
  other.reset();
  KeyBook later(BookPath(), Clock());
  ASSERT_TRUE(later.Ready()) << later.ProblemDetail();
  EXPECT_EQ(later.MyKeyFor("B"), "D");
}

#ifndef _WIN32
// A disk that stops taking writes, played by a limit on the size of files the process may
// write (in a child, which the limit binds alone): the write fails, the book says why and steps
// aside. (The limit gives SQLite EFBIG, a write error; a full disk gives ENOSPC, DiskFull.)
TEST_F(BookFaultTest, StepsAsideWhenItCanWriteNoMore) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of ending the process
    KeyBook book(BookPath(), Clock());
    const rlimit limit{256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    WriteResult result = WriteResult::Done;
    int saved = 0;
    while (saved < 10000 && (result = book.SetMyKey("Song " + std::to_string(saved),
                                                    std::string(900, 'k'))) == WriteResult::Done) {
      ++saved;
    }
    const bool asExpected = saved > 0 && result == WriteResult::Unavailable && !book.Ready() &&
                            book.Problem() == BookProblem::Failed &&
                            book.ProblemDetail() == "disk I/O error" &&
                            book.MyKeyFor("Song 0") == std::nullopt;
    _exit(asExpected ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // What was saved before the disk filled up is there.
  KeyBook book(BookPath(), Clock());
  ASSERT_TRUE(book.Ready()) << book.ProblemDetail();
  EXPECT_EQ(book.MyKeyFor("song 0"), std::string(900, 'k'));
}

// A child saves keys one by one and tells each one that was confirmed; it is killed in the
// middle. Every confirmed key is in the book at the next opening.
TEST_F(BookFaultTest, KeepsEveryConfirmedKeyWhenTheProcessIsKilled) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    KeyBook book(BookPath());
    for (int i = 0;; ++i) {
      if (book.SetMyKey("Song " + std::to_string(i), "K" + std::to_string(i)) !=
          WriteResult::Done) {
        _exit(1);
      }
      if (write(pipeEnds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  close(pipeEnds[1]);
  int confirmed = -1, received;
  while (confirmed < 200 && read(pipeEnds[0], &received, sizeof received) == sizeof received) {
    confirmed = received;
  }
  kill(child, SIGKILL);
  // Confirmations already in the pipe count too.
  while (read(pipeEnds[0], &received, sizeof received) == sizeof received) confirmed = received;
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";
  ASSERT_GE(confirmed, 200);

  KeyBook book(BookPath(), Clock());
  ASSERT_TRUE(book.Ready()) << book.ProblemDetail();
  for (int i = 0; i <= confirmed; ++i) {
    ASSERT_EQ(book.MyKeyFor("song " + std::to_string(i)), "K" + std::to_string(i)) << i;
  }
}
#endif

}  // namespace
}  // namespace tonvia

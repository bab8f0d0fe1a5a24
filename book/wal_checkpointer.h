// Copies the book's write-ahead log back into the book on a thread of its own. SQLite would do
// it inside a commit every thousand pages, and that copy with its sync to the disk takes tens
// to hundreds of milliseconds: in the window's tick it would freeze the window. The thread uses a
// connection of its own; a passive checkpoint never holds up the book's readers or its writer.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <sqlite3.h>

namespace tonvia {

class WalCheckpointer {
 public:
  // Watches the commits of db, the connection to the book at path.
  WalCheckpointer(sqlite3* db, std::string path);
  // Waits for a checkpoint under way, then ends the thread.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

 private:
  static int OnCommit(void* self, sqlite3* db, const char* schema, int walPages);
  void Run();

  sqlite3* const db_;
  const std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool due_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace tonvia

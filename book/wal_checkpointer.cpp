#include "book/wal_checkpointer.h"

#include <utility>

#include "book/sqlite_statement.h"

namespace tonvia {
namespace {

// SQLite's own default point for a checkpoint: about 4 MB of log.
constexpr int kCheckpointPages = 1000;

}  // namespace

WalCheckpointer::WalCheckpointer(sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)), thread_([this] { Run(); }) {
  // Replaces SQLite's checkpoint inside the commit.
  sqlite3_wal_hook(db_, &WalCheckpointer::OnCommit, this);
}

WalCheckpointer::~WalCheckpointer() {
  sqlite3_wal_hook(db_, nullptr, nullptr);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int walPages) {
  auto* checkpointer = static_cast<WalCheckpointer*>(self);
  if (walPages >= kCheckpointPages) {
    {
      std::lock_guard<std::mutex> lock(checkpointer->mutex_);
      checkpointer->due_ = true;
    }
    checkpointer->wake_.notify_one();
  }
  return SQLITE_OK;
}

void WalCheckpointer::Run() {
  Connection db;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return due_ || stop_; });
    if (stop_) break;
    due_ = false;
    lock.unlock();
    if (!db) {
      sqlite3* raw = nullptr;
      sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
      db.reset(raw);
      // A connection learns that the file keeps a log when it first reads it.
      Execute(raw, "PRAGMA schema_version");
    }
    // A failure is left to the next commit's request.
    sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
  }
}

}  // namespace tonvia

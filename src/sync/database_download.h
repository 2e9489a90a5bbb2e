#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "sync/remote_fetch.h"

namespace zrv {

class AtomicFile;
class hashwrapper;

/// One download of the words database on its way to kDatabaseFileName. The body never stays in
/// memory: each piece goes to a staging file while its SHA-1 is computed, so memory stays the
/// same whatever the size of the body (which is bounded all the same, `maxBytes` decoded).
///
/// The verified bytes then reach the database in the way that keeps what the database file is:
/// - a rename of a staging file made beside it (AtomicFile), with the old file's owner and mode,
///   where that can be done: readers and a crash see the old database or the new one;
/// - written into the file in place, synced, where the rename would lose something: a file with
///   other hard links (they would keep the old bytes), a file whose owner the process cannot
///   give to a new file, or a folder that takes no new file. The bytes are then staged beside it
///   or, when nothing can be made there, in an unnamed temporary file of the system's.
/// A database that is not a regular file (a FIFO, a folder, a device behind a link), or one the
/// process may not open for writing, is never replaced: its download, verified all the same,
/// fails to be stored.
class DatabaseDownload : public BodySink {
 public:
  DatabaseDownload(hashwrapper& hasher, std::uint64_t maxBytes);
  ~DatabaseDownload() override;
  DatabaseDownload(const DatabaseDownload&) = delete;
  DatabaseDownload& operator=(const DatabaseDownload&) = delete;

  /// Chooses how the bytes will be stored and makes the staging file. False when no staging file
  /// can be made anywhere.
  bool prepare();

  /// Stages the piece and adds it to the digest; false (failing the transfer) past `maxBytes`, or
  /// when it cannot be written (then stagingFailed()).
  bool take(std::string_view piece) override;
  /// Empties the staging file and starts the digest again.
  void restart() override;
  /// The digest text of the bytes taken since the last restart.
  std::string digest();
  /// Whether the staging file failed to take bytes (a full disk, a file-size limit): no repeat of
  /// the transfer can mend that.
  bool stagingFailed() const { return stagingFailed_; }

  /// Puts the staged bytes in place of the database. False when that fails: the old database is
  /// then untouched, unless it was being written in place and the disk failed on the way.
  bool store();

 private:
  bool writeOut();
  bool writeStaged(std::string_view bytes);
  int stagingDescriptor() const;
  bool writeInPlace();

  hashwrapper& hasher_;
  std::uint64_t maxBytes_;
  std::uint64_t taken_ = 0;
  std::string pending_;  // pieces gathered into large writes
  std::filesystem::path target_;
  std::unique_ptr<AtomicFile> beside_;  // the staging file beside the database, if any
  std::FILE* elsewhere_ = nullptr;      // the system's unnamed staging file, if any
  bool replaceable_ = false;  // the database is missing, or a regular file the process may write
  bool inPlace_ = false;
  bool stagingFailed_ = false;
};

}  // namespace zrv

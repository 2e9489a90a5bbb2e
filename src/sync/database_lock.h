#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace zrv {

/// An exclusive advisory lock (flock), so that runs in one folder check and store the database
/// one after the other. It is taken on "<database>.lock" beside the database file (beside the
/// link's target when the database is a symbolic link to a regular file), a file the lock makes and removes again
/// when it is released. Where the folder takes no new file, the database file itself is locked:
/// a database there can only be written in place, so its file stays the same one.
class DatabaseLock {
 public:
  enum class State {
    kHeld,      // the lock is held
    kNone,      // no lock can be had here (the folder takes no new file, and holds no database)
    kUnusable,  // something that is not a lock file of ours lies at the name: see problem()
    kTimedOut,  // another run held the lock for the whole of the longest wait
  };

  /// Takes the lock on `database`. When another run holds it, calls `waiting` once and waits for
  /// it at most `longestWait`.
  DatabaseLock(const std::filesystem::path& database, std::chrono::milliseconds longestWait,
               const std::function<void()>& waiting);
  ~DatabaseLock() { release(); }
  DatabaseLock(const DatabaseLock&) = delete;
  DatabaseLock& operator=(const DatabaseLock&) = delete;

  /// How taking the lock went.
  State state() const { return state_; }
  /// Whether the lock is held now: taken and not yet released.
  bool held() const { return descriptor_ >= 0; }
  /// The lock file's path, whatever the state.
  const std::filesystem::path& path() const { return path_; }
  /// Why the lock file cannot be used (kUnusable): the system's reason.
  const std::string& problem() const { return problem_; }
  /// Lets the next run go on (removing the lock file, when the lock made one); harmless when
  /// nothing is held.
  void release();

 private:
  enum class Wait { kLocked, kTimedOut, kFailed };
  Wait waitForLock(int descriptor);
  void lockTheDatabaseItself(const std::filesystem::path& database);

  std::filesystem::path path_;
  std::chrono::steady_clock::time_point deadline_;
  std::function<void()> waiting_;
  bool announced_ = false;
  State state_ = State::kNone;
  std::string problem_;
  int descriptor_ = -1;
  bool removeOnRelease_ = false;
};

}  // namespace zrv

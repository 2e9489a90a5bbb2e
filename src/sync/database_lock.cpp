#include "sync/database_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "sync/atomic_file.h"

namespace zrv {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

DatabaseLock::DatabaseLock(const std::filesystem::path& database,
                           std::chrono::milliseconds longestWait,
                           const std::function<void()>& waiting)
    : deadline_(std::chrono::steady_clock::now() + longestWait), waiting_(waiting) {
  std::filesystem::path file = followLinks(database);
  // Only a link to a regular file leads the lock beside its target: a link to a device, a FIFO or
  // a folder elsewhere must not make the run create files there.
  struct stat target {};
  if (file != database && (::stat(file.c_str(), &target) != 0 || !S_ISREG(target.st_mode))) {
    file = database;
  }
  path_ = file;
  path_ += ".lock";
  for (;;) {
    // O_NOFOLLOW: a link planted at the name must not make the run create or lock another file;
    // O_NONBLOCK: nor may a FIFO there hold the open.
    const int descriptor =
        ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0) {
      const int error = errno;
      struct stat existing {};
      if (::lstat(path_.c_str(), &existing) == 0) {
        state_ = State::kUnusable;
        problem_ = std::strerror(error);
      } else {
        lockTheDatabaseItself(file);
      }
      return;
    }
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(descriptor);
      state_ = State::kUnusable;
      problem_ = "not a regular file";
      return;
    }
    const Wait wait = waitForLock(descriptor);
    if (wait != Wait::kLocked) {
      ::close(descriptor);
      return;
    }
    // The run that held the lock removes the file as it lets go; a waiter that then gets the lock
    // of the removed file must start over on the file now under the name, or two runs would each
    // hold a lock of their own.
    struct stat named {};
    if (::stat(path_.c_str(), &named) == 0 && sameFile(opened, named)) {
      descriptor_ = descriptor;
      removeOnRelease_ = true;
      state_ = State::kHeld;
      return;
    }
    ::close(descriptor);
  }
}

DatabaseLock::Wait DatabaseLock::waitForLock(int descriptor) {
  // flock itself waits without end; asking again and again lets the wait end at the deadline.
  for (;;) {
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
      return Wait::kLocked;
    }
    if (errno == EINTR) {
      continue;
    }
    if (errno != EWOULDBLOCK) {
      state_ = State::kUnusable;
      problem_ = std::strerror(errno);
      return Wait::kFailed;
    }
    if (!announced_) {
      announced_ = true;
      if (waiting_) {
        waiting_();
      }
    }
    if (std::chrono::steady_clock::now() >= deadline_) {
      state_ = State::kTimedOut;
      return Wait::kTimedOut;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void DatabaseLock::lockTheDatabaseItself(const std::filesystem::path& database) {
  // No file can be made beside the database, so no run can replace it either: whatever writes it,
  // writes this file in place, and a lock on it keeps those writes apart.
  const int descriptor = ::open(database.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat opened {};
  if (descriptor < 0) {
    return;
  }
  if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode) ||
      waitForLock(descriptor) != Wait::kLocked) {
    ::close(descriptor);
    return;
  }
  descriptor_ = descriptor;
  state_ = State::kHeld;
}

void DatabaseLock::release() {
  if (descriptor_ >= 0) {
    if (removeOnRelease_) {
      ::unlink(path_.c_str());
    }
    ::close(descriptor_);
    descriptor_ = -1;
  }
}

}  // namespace zrv

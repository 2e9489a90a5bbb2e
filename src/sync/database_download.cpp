/*
 * Receives a database body in pieces, hashes each piece as it arrives, and stages the bytes,
 * gathered into writes of up to 1 MiB, in a temporary file before putting them in place of the
 * local database file. prepare() must run before any take(): it follows links to the database file
 * and stages beside it through an AtomicFile when one can be made, otherwise in an unnamed
 * std::tmpfile. restart() clears the count, the hash and the staging file for a transfer that
 * starts over, and digest() flushes pending bytes before finishing the hash. store() either
 * commits the AtomicFile by rename or copies the staged bytes over the old file in place.
 */
#include "sync/database_download.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <vector>

#include "sync/atomic_file.h"
#include "sync/database_file.h"
#include "sync/sha1/add_in_pieces.h"
#include "sync/sha1/hashwrapper.h"

namespace zrv {

namespace {

// Pieces arrive from libcurl 16 KiB at a time; gathering them saves most of the system calls.
constexpr std::size_t kWriteBlock = 1 << 20;

// write may put fewer bytes than asked, hence the loop; a zero return counts as failure so the
// loop cannot spin forever.
bool writeAll(int descriptor, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(descriptor, data, size);
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put <= 0) {
      return false;
    }
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

/// Whether the process may open `file` for writing: the system's own answer, which for the
/// superuser ignores the permission bits as the open itself would.
bool mayWrite(const std::filesystem::path& file) {
  // O_NOFOLLOW makes a link standing at the already followed path fail the probe instead of being
  // opened through.
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    return false;
  }
  ::close(descriptor);
  return true;
}

}  // namespace

DatabaseDownload::DatabaseDownload(hashwrapper& hasher, std::uint64_t maxBytes)
    : hasher_(hasher), maxBytes_(maxBytes) {
  // The digest context starts here, so the first take() hashes into a fresh one.
  hasher_.startContext();
}

DatabaseDownload::~DatabaseDownload() {
  if (elsewhere_ != nullptr) {
    std::fclose(elsewhere_);
  }
}

bool DatabaseDownload::prepare() {
  pending_.reserve(kWriteBlock);
  target_ = followLinks(kDatabaseFileName);
  struct stat old {};
  const bool exists = ::lstat(target_.c_str(), &old) == 0;
  const bool regular = exists && S_ISREG(old.st_mode);
  // A missing file can simply be created; an existing one must be a regular file the process may
  // open for writing, so a folder or device is never replaced.
  replaceable_ = !exists || (regular && mayWrite(target_));
  beside_ = std::make_unique<AtomicFile>(target_);
  // With st_nlink 2, a rename would give only this name the new bytes and leave the other link on
  // the old ones, so the bytes are copied in place; the same holds when no file could be made
  // beside it or its owner could not be kept.
  inPlace_ = regular && (old.st_nlink > 1 || !beside_->isOpen() || !beside_->keepsOwner());
  if (!beside_->isOpen()) {
    beside_.reset();
    elsewhere_ = std::tmpfile();
    return elsewhere_ != nullptr;
  }
  return true;
}

int DatabaseDownload::stagingDescriptor() const {
  if (beside_) {
    return beside_->descriptor();
  }
  return elsewhere_ != nullptr ? ::fileno(elsewhere_) : -1;
}

bool DatabaseDownload::writeStaged(std::string_view bytes) {
  if (beside_) {
    return beside_->write(bytes);
  }
  const int descriptor = stagingDescriptor();
  return descriptor >= 0 && writeAll(descriptor, bytes.data(), bytes.size());
}

bool DatabaseDownload::writeOut() {
  if (stagingFailed_) {
    return false;
  }
  if (!pending_.empty() && !writeStaged(pending_)) {
    stagingFailed_ = true;
    return false;
  }
  pending_.clear();
  return true;
}

bool DatabaseDownload::take(std::string_view piece) {
  // The limit is checked before hashing: with maxBytes_ 100 and taken_ 90, a piece of 16 bytes is
  // refused and nothing of it is counted.
  if (stagingFailed_ || taken_ + piece.size() > maxBytes_) {
    return false;
  }
  taken_ += piece.size();
  addInPieces(hasher_, reinterpret_cast<const unsigned char*>(piece.data()), piece.size(),
              std::numeric_limits<std::uint32_t>::max());
  // Pending bytes are flushed before they would pass 1 MiB, and a piece of 1 MiB or more is then
  // written directly without being copied.
  if (pending_.size() + piece.size() > kWriteBlock && !writeOut()) {
    return false;
  }
  if (piece.size() >= kWriteBlock) {
    if (!writeStaged(piece)) {
      stagingFailed_ = true;
      return false;
    }
    return true;
  }
  pending_.append(piece);
  return true;
}

void DatabaseDownload::restart() {
  taken_ = 0;
  pending_.clear();
  hasher_.startContext();
  // Once a staging write has failed the flag stays set, and store() fails, even after a restart.
  if (stagingFailed_) {
    return;
  }
  bool emptied;
  if (beside_) {
    emptied = beside_->restart();
  } else {
    const int descriptor = stagingDescriptor();
    emptied =
        descriptor >= 0 && ::ftruncate(descriptor, 0) == 0 && ::lseek(descriptor, 0, SEEK_SET) == 0;
  }
  stagingFailed_ = !emptied;
}

std::string DatabaseDownload::digest() {
  writeOut();
  return hasher_.finishDigest();
}

bool DatabaseDownload::store() {
  // The final flush happens here too; a target that may not be replaced fails the store even after
  // a complete download.
  if (!writeOut() || !replaceable_) {
    return false;
  }
  if (!inPlace_) {
    // Staged elsewhere means that no file can be made beside the database, the new one included.
    return beside_ && beside_->commit();
  }
  const bool written = writeInPlace();
  if (beside_) {
    beside_->abandon();
  }
  return written;
}

bool DatabaseDownload::writeInPlace() {
  const int source = stagingDescriptor();
  const int target = ::open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (source < 0 || target < 0) {
    if (target >= 0) {
      ::close(target);
    }
    return false;
  }
  struct stat status {};
  bool written = ::fstat(target, &status) == 0 && S_ISREG(status.st_mode);
  // The room first: once the old bytes start to be overwritten, a disk that fills up would leave
  // neither database. Only a hint where the file system cannot reserve room.
  if (written && taken_ > static_cast<std::uint64_t>(status.st_size) &&
      ::fallocate(target, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(taken_)) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS) {
    written = false;
  }
  std::vector<char> block(kWriteBlock);
  for (std::uint64_t done = 0; written && done < taken_;) {
    // pread takes explicit offsets, because the staging descriptor's own position stands at the
    // end after the writes.
    const ssize_t got = ::pread(source, block.data(), block.size(), static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      written = false;
      break;
    }
    std::size_t put = 0;
    while (written && put < static_cast<std::size_t>(got)) {
      const ssize_t wrote =
          ::pwrite(target, block.data() + put, static_cast<std::size_t>(got) - put,
                   static_cast<off_t>(done + put));
      if (wrote < 0 && errno == EINTR) {
        continue;
      }
      written = wrote > 0;
      put += written ? static_cast<std::size_t>(wrote) : 0;
    }
    done += put;
  }
  // The truncation drops the tail of an old file longer than the new one, and the sync makes the
  // copy durable before success is reported.
  written = written && ::ftruncate(target, static_cast<off_t>(taken_)) == 0 &&
            AtomicFile::syncDescriptor(target) == 0;
  return ::close(target) == 0 && written;
}

}  // namespace zrv

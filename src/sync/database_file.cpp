#include "sync/database_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <vector>

#include "sync/atomic_file.h"
#include "sync/sha1/add_in_pieces.h"
#include "sync/sha1/hashwrapper.h"

namespace zrv {

LocalDatabaseFile::LocalDatabaseFile() {
  // O_NONBLOCK: the open of a FIFO would otherwise wait for a writer before the type is known.
  descriptor_ = ::open(kDatabaseFileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat status {};
  if (descriptor_ >= 0 && (::fstat(descriptor_, &status) != 0 ||
                           !(S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)))) {
    close();
  }
}

void LocalDatabaseFile::close() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
}

std::string LocalDatabaseFile::digest(hashwrapper& hasher) {
  hasher.startContext();
  std::vector<unsigned char> block(1 << 20);
  for (;;) {
    const ssize_t got = ::read(descriptor_, block.data(), block.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      // A file that cannot be read reads as empty: it differs from the published digest, and a
      // verified copy replaces it.
      hasher.startContext();
      break;
    }
    if (got == 0) {
      break;
    }
    addInPieces(hasher, block.data(), static_cast<std::size_t>(got),
                std::numeric_limits<std::uint32_t>::max());
  }
  close();
  return hasher.finishDigest();
}

void removeInterruptedStores() {
  AtomicFile::removeLeftovers(kDatabaseFileName);
}

}  // namespace zrv

#pragma once

#include <string>

#include "words/words_database.h"

namespace zrv {

class hashwrapper;

/// The local words database file, relative to the working directory: the file the run opens.
inline constexpr const char* kDatabaseFileName = kWordsDatabaseFile;

/// The local database as provisioning finds it: kDatabaseFileName opened for reading, when it is
/// (through its links) a regular file, or a folder, which reads as empty at once. A FIFO, a socket
/// or a device at the name is no local database: opening or reading one could hold the run for
/// ever, or never end.
class LocalDatabaseFile {
 public:
  LocalDatabaseFile();
  ~LocalDatabaseFile() { close(); }
  LocalDatabaseFile(const LocalDatabaseFile&) = delete;
  LocalDatabaseFile& operator=(const LocalDatabaseFile&) = delete;

  /// Whether a local database was found (and is still open).
  bool exists() const { return descriptor_ >= 0; }
  /// The digest text of every byte of the file, read a block at a time so that memory stays the
  /// same whatever its size; the digest of no bytes when it cannot be read. Closes the file.
  std::string digest(hashwrapper& hasher);
  void close();

 private:
  int descriptor_ = -1;
};

/// Removes the temporary files of stores that were interrupted. Call only under the
/// DatabaseLock, where no other run can be storing.
void removeInterruptedStores();

}  // namespace zrv

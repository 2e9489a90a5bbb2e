// How the real executable stores a verified download and shares the database with other runs,
// against the repository server on the loopback port the test build fetches from: the file kept
// what it was (links, owner, mode, the folder it lies in), the lock, and whatever else may lie at
// the database's name.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "files.h"
#include "program_runner.h"
#include "provisioning_texts.h"
#include "repository_server.h"
#include "sync/transfer_limits.h"
#include "transcripts.h"
#include "words_db_builder.h"

namespace zrv::test {
namespace {

namespace fs = std::filesystem;

const std::string kPublished = WordsDbBuilder().word("cat", "kat").word("dog", "dog").bytes();
const std::string kOld = WordsDbBuilder().word("cat", "kaat").bytes();
const std::string kFirstQuestionAndEnd = inputFileQuestionText() + inputEndedText();
const std::string kUpdatedText = kCheckingText + kOutOfDateText + kUpdateCompleteText;

struct stat statusOf(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::lstat(file.c_str(), &status), 0) << file;
  return status;
}

void skipping(const char* name) {
  std::cout << "[ skipped  ] " << name << ": needs root and the user nobody" << std::endl;
}

TEST(StoreProgram, KeepsWhatAnInPlaceWriteWouldKeep) {
  const std::optional<RunAs> nobody = unprivilegedUser();
  struct Case {
    const char* name;
    bool asNobody;                             // the run is nobody's; else root's
    std::function<void(const fs::path&)> set;  // the folder as the run finds it
    std::string out;                           // after the banner
    std::map<std::string, std::string> files;  // every regular file afterwards
    bool sameFile;                             // zrv_words.db is still the file it was
    std::function<void(const fs::path&)> check = {};
  };
  const std::map<std::string, std::string> updated = {{"zrv_words.db", kPublished}};
  const Case cases[] = {
      // A rename would leave the other name with the old bytes.
      {"a database with a second hard link",
       false,
       [](const fs::path& dir) { fs::create_hard_link(dir / "zrv_words.db", dir / "backup.db"); },
       kUpdatedText + kFirstQuestionAndEnd,
       {{"zrv_words.db", kPublished}, {"backup.db", kPublished}},
       true,
       [](const fs::path& dir) { EXPECT_EQ(statusOf(dir / "zrv_words.db").st_nlink, 2u); }},
      // A rename by root would give the database to root.
      {"a database of another owner, updated by root", false,
       [](const fs::path& dir) {
         ASSERT_EQ(::chown((dir / "zrv_words.db").c_str(), 65534, 65534), 0);
         ASSERT_EQ(::chmod((dir / "zrv_words.db").c_str(), 0640), 0);
       },
       kUpdatedText + kFirstQuestionAndEnd, updated, false,
       [](const fs::path& dir) {
         const struct stat status = statusOf(dir / "zrv_words.db");
         EXPECT_EQ(status.st_uid, 65534u);
         EXPECT_EQ(status.st_gid, 65534u);
         EXPECT_EQ(status.st_mode & 07777, 0640u);
       }},
      // No file can be made beside it, not even the lock file: the database itself is locked
      // and written in place.
      {"a folder that takes no new file, with a database its user may write", true,
       [&nobody](const fs::path& dir) {
         ASSERT_EQ(::chown((dir / "zrv_words.db").c_str(), nobody->user, nobody->group), 0);
         ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
       },
       kUpdatedText + kFirstQuestionAndEnd, updated, true},
      // Its user may make files there but not list it, nor open it to sync the rename.
      {"a folder that cannot be read (mode 333)", true,
       [&nobody](const fs::path& dir) {
         ASSERT_EQ(::chown((dir / "zrv_words.db").c_str(), nobody->user, nobody->group), 0);
         ASSERT_EQ(::chmod(dir.c_str(), 0333), 0);
       },
       kUpdatedText + kFirstQuestionAndEnd, updated, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.asNobody && !nobody) {
      skipping(c.name);
      continue;
    }
    TempDir dir;
    writeFile(dir / "zrv_words.db", kOld);
    c.set(dir.path());
    const struct stat before = statusOf(dir / "zrv_words.db");
    RepositoryServer server;
    server.publish(kPublished);
    RunOptions options;
    if (c.asNobody) {
      options.runAs = nobody;
    }

    const ProgramResult result = runProgram(dir.path(), "", options);

    ASSERT_EQ(::chmod(dir.path().c_str(), 0700), 0);
    EXPECT_EQ(result.out, bannerText() + c.out);
    EXPECT_EQ(result.status, 1);  // the empty input ends the run at the first question
    // No temporary file, no lock file.
    EXPECT_EQ(filesUnder(dir.path()), c.files);
    const struct stat after = statusOf(dir / "zrv_words.db");
    EXPECT_EQ(after.st_ino == before.st_ino, c.sameFile);
    if (c.check) {
      c.check(dir.path());
    }
  }
}

TEST(StoreProgram, TakesOnlyARegularFileAtTheDatabaseNameForADatabase) {
  struct Case {
    const char* name;
    bool repositoryAnswers;
    std::string out;
  };
  // A FIFO's open waits for a writer and its reads for bytes: the run held the lock for ever.
  const Case cases[] = {
      {"the repository answers: the download is verified, but not stored there", true,
       kCheckingText + kNoLocalText + kCannotWriteText},
      {"the repository does not answer: no database to fall back to", false,
       kCheckingText + metadataRetryLines(3) + kMetadataGaveUpText + kNoDatabaseText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "zrv_words.db").c_str(), 0644), 0);
    std::optional<RepositoryServer> server;
    if (c.repositoryAnswers) {
      server.emplace();
      server->publish(kPublished);
    }
    RunOptions options;
    options.timeoutSeconds = 60;

    const ProgramResult result = runProgram(dir.path(), "", options);

    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(maskCurlError(result.out), bannerText() + c.out);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"zrv_words.db"});
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "zrv_words.db")));
    if (server) {
      EXPECT_EQ(server->fileRequests("zrv_words.db"), 1);
    }
  }
}

TEST(StoreProgram, MakesNoFileBesideALinksTargetThatIsNoRegularFile) {
  // A link to /dev/zero made a run as root create /dev/zero.lock; a FIFO elsewhere shows it.
  TempDir dir;
  TempDir elsewhere;
  ASSERT_EQ(::mkfifo((elsewhere / "fifo").c_str(), 0644), 0);
  fs::create_symlink(elsewhere / "fifo", dir / "zrv_words.db");
  RepositoryServer server;
  server.publish(kPublished);
  RunOptions options;
  options.timeoutSeconds = 60;

  const ProgramResult result = runProgram(dir.path(), "", options);

  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(namesIn(elsewhere.path()), std::vector<std::string>{"fifo"});
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"zrv_words.db"});
}

TEST(StoreProgram, SaysSoWhenTheLockCannotBeTakenAndGoesOn) {
  const std::optional<RunAs> nobody = unprivilegedUser();
  struct Case {
    const char* name;
    bool asNobody;
    std::function<void(const fs::path& dir, const fs::path& elsewhere)> set;
    std::string reason;
  };
  const Case cases[] = {
      {"a link", false,
       [](const fs::path& dir, const fs::path& elsewhere) {
         fs::create_symlink(elsewhere / "victim", dir / "zrv_words.db.lock");
       },
       "Too many levels of symbolic links"},
      {"a folder", false,
       [](const fs::path& dir, const fs::path&) {
         fs::create_directory(dir / "zrv_words.db.lock");
       },
       "Is a directory"},
      {"a FIFO", false,
       [](const fs::path& dir, const fs::path&) {
         ASSERT_EQ(::mkfifo((dir / "zrv_words.db.lock").c_str(), 0600), 0);
       },
       "not a regular file"},
      {"another user's file", true,
       [&nobody](const fs::path& dir, const fs::path&) {
         writeFile(dir / "zrv_words.db.lock", "");
         ASSERT_EQ(::chmod((dir / "zrv_words.db.lock").c_str(), 0600), 0);
         ASSERT_EQ(::chown((dir / "zrv_words.db").c_str(), nobody->user, nobody->group), 0);
         ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
       },
       "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.asNobody && !nobody) {
      skipping(c.name);
      continue;
    }
    TempDir dir;
    TempDir elsewhere;
    writeFile(elsewhere / "victim", "not a lock");
    writeFile(dir / "zrv_words.db", kOld);
    c.set(dir.path(), elsewhere.path());
    RepositoryServer server;
    server.publish(kPublished);
    RunOptions options;
    if (c.asNobody) {
      options.runAs = nobody;
    }

    const ProgramResult result = runProgram(dir.path(), "", options);

    EXPECT_EQ(result.out, bannerText() + kCheckingText +
                              "[WARNING] Cannot lock the Words Database: zrv_words.db.lock (" +
                              c.reason + "). Going on without the lock.\n" + kOutOfDateText +
                              kUpdateCompleteText + kFirstQuestionAndEnd);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(readFile(dir / "zrv_words.db"), kPublished);
    // Whatever lay at the lock's name is still there, as it was.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"zrv_words.db", "zrv_words.db.lock"}));
    EXPECT_EQ(readFile(elsewhere / "victim"), "not a lock");
  }
}

/// Holds a lock as another run would, until release(): on `file`, which it makes and removes
/// again when it is a lock file of its own.
class LockHolder {
 public:
  LockHolder(const fs::path& file, bool lockFile) : path_(file), lockFile_(lockFile) {
    // O_CLOEXEC: a program the test starts must not hold the lock too.
    descriptor_ = ::open(path_.c_str(), (lockFile ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC, 0600);
    EXPECT_EQ(::flock(descriptor_, LOCK_EX), 0);
  }
  ~LockHolder() { release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  /// As a run lets go: its lock file is removed, then the lock.
  void release() {
    if (descriptor_ >= 0) {
      if (lockFile_) {
        ::unlink(path_.c_str());
      }
      ::close(descriptor_);
      descriptor_ = -1;
    }
  }

 private:
  fs::path path_;
  bool lockFile_;
  int descriptor_ = -1;
};

TEST(StoreProgram, SaysThatItWaitsForAnotherRunAndWaitsNoLongerThanThatRunCanTake) {
  const std::optional<RunAs> nobody = unprivilegedUser();
  const long longestWait = builtTransferLimits().lockWaitSeconds;
  struct Case {
    const char* name;
    bool readOnlyFolder;  // as nobody, in a folder that takes no new file
    bool released;        // the other run lets go while this one waits
    std::string out;
    std::string fileAfter;
  };
  const std::string updated =
      kCheckingText + kWaitingText + kOutOfDateText + kUpdateCompleteText + kFirstQuestionAndEnd;
  const Case cases[] = {
      {"the other run lets go", false, true, updated, kPublished},
      // A run that holds the lock past every bound of its own no longer moves.
      {"the other run never lets go", false, false,
       kCheckingText + kWaitingText + "[ERROR] Waited " + std::to_string(longestWait) +
           " seconds for another run to finish updating the Words Database. Halting the "
           "program.\n",
       kOld},
      // No lock file can be made there: the lock is on the database, which is written in place.
      {"the other run lets go of a database in a folder that takes no new file", true, true,
       updated, kPublished},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.readOnlyFolder && !nobody) {
      skipping(c.name);
      continue;
    }
    TempDir dir;
    writeFile(dir / "zrv_words.db", kOld);
    RunOptions options;
    if (c.readOnlyFolder) {
      ASSERT_EQ(::chown((dir / "zrv_words.db").c_str(), nobody->user, nobody->group), 0);
      ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
      options.runAs = nobody;
    }
    RepositoryServer server;
    server.publish(kPublished);
    LockHolder other(c.readOnlyFolder ? dir / "zrv_words.db" : dir / "zrv_words.db.lock",
                     !c.readOnlyFolder);

    const ProgramResult result = runProgramInStages(dir.path(),
                                                    {InputStage{kWaitingText,
                                                                [&] {
                                                                  if (c.released) {
                                                                    other.release();
                                                                  }
                                                                }}},
                                                    options);

    other.release();
    ASSERT_EQ(::chmod(dir.path().c_str(), 0700), 0);
    EXPECT_EQ(result.out, bannerText() + c.out);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(filesUnder(dir.path()),
              (std::map<std::string, std::string>{{"zrv_words.db", c.fileAfter}}));
    EXPECT_EQ(server.fileRequests("zrv_words.db"), c.released ? 1 : 0);
  }
}

}  // namespace
}  // namespace zrv::test

// The provisioning phase through the real executable, against the repository server on the
// loopback port the test build of the program fetches from.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files.h"
#include "idle_listener.h"
#include "program_runner.h"
#include "provisioning_texts.h"
#include "repository_server.h"
#include "sync/transfer_limits.h"
#include "transcripts.h"
#include "words_db_builder.h"

namespace zrv::test {
namespace {

const std::string kPublished = WordsDbBuilder().word("cat", "kat").word("dog", "dog").bytes();
const std::string kOld = WordsDbBuilder().word("cat", "kaat").bytes();

// With no answers on standard input the run ends at the first question, right after
// provisioning and the database open.
const std::string kFirstQuestionAndEnd = inputFileQuestionText() + inputEndedText();

// With a local file equal to the published one, the digest comparison alone settles the check: the
// file stays byte for byte and zrv_words.db is never requested. Exit status 1 only reflects that
// the empty standard input ends the run at its first question.
TEST(ProvisioningProgram, FindsAnUpToDateDatabaseAndGoesOnToTheFirstQuestion) {
  TempDir dir;
  writeFile(dir / "zrv_words.db", kPublished);
  RepositoryServer server;
  server.publish(kPublished);

  // The second argument is the run's standard input; the empty string means no answers.
  const ProgramResult result = runProgram(dir.path(), "");

  EXPECT_EQ(result.out, bannerText() + upToDateText() + kFirstQuestionAndEnd);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(readFile(dir / "zrv_words.db"), kPublished);
  EXPECT_EQ(server.fileRequests("zrv_words.db"), 0);
}

// With no local file, the run announces that and downloads the database. The folder must then hold
// exactly that one file, so a temporary or lock file left beside it would fail the map comparison.
TEST(ProvisioningProgram, DownloadsAMissingDatabaseAndOpensIt) {
  TempDir dir;
  RepositoryServer server;
  server.publish(kPublished);

  const ProgramResult result = runProgram(dir.path(), "");

  EXPECT_EQ(result.out, bannerText() + kCheckingText + kNoLocalText + kDownloadCompleteText +
                            kFirstQuestionAndEnd);
  EXPECT_EQ(filesUnder(dir.path()),
            (std::map<std::string, std::string>{{"zrv_words.db", kPublished}}));
}

TEST(ProvisioningProgram, PrintsTheNewerVersionNoticeAfterOpeningTheDatabase) {
  TempDir dir;
  writeFile(dir / "zrv_words.db", kPublished);
  RepositoryServer server;
  // The second argument to publish is the published tool version text. Because it differs from the
  // version the build reports, the notice is printed between the up-to-date line and the first
  // question.
  server.publish(kPublished, "1.4.0\n");

  const ProgramResult result = runProgram(dir.path(), "");

  EXPECT_EQ(result.out, bannerText() + upToDateText() + kNewerVersionText + kFirstQuestionAndEnd);
}

// No RepositoryServer is built, so nothing answers on the repository port. The digest fetch fails
// on its first attempt and on three retries. After that, the run either opens the local file or
// halts. Both cases exit with status 1, so only the transcript and the folder tell them apart.
TEST(ProvisioningProgram, FallsBackToTheLocalFileOrHaltsWhenNoServerListens) {
  struct Case {
    const char* name;
    std::optional<std::string> localFile;
    std::string tail;
    int status;
  };
  const Case cases[] = {
      {"local file present", kOld, kDefaultingText + kFirstQuestionAndEnd, 1},
      {"no local file", std::nullopt, kNoDatabaseText, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.localFile) {
      writeFile(dir / "zrv_words.db", *c.localFile);
    }

    const ProgramResult result = runProgram(dir.path(), "");

    // maskCurlError replaces the cURL error text before the comparison, so the expected transcript
    // does not depend on the message libcurl gives for a refused connection.
    EXPECT_EQ(maskCurlError(result.out),
              bannerText() + kCheckingText + metadataRetryLines(3) + kMetadataGaveUpText + c.tail);
    EXPECT_EQ(result.status, c.status);
    std::map<std::string, std::string> expected;
    if (c.localFile) {
      expected["zrv_words.db"] = *c.localFile;
    }
    EXPECT_EQ(filesUnder(dir.path()), expected);
  }
}

TEST(ProvisioningProgram, HaltsOnAFileSizeLimitAndKeepsThePreviousFile) {
  // The published database must be larger than the 4096-byte limit set below, so the write of the
  // new file is sure to hit that limit partway through.
  ASSERT_GT(kPublished.size(), 4096u);
  // storingCases gives one case with kOld as the local file and one with none, each with its own
  // announcement line.
  for (const StoringCase& c : storingCases(kOld)) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.localFile) {
      writeFile(dir / "zrv_words.db", *c.localFile);
    }
    RepositoryServer server;
    server.publish(kPublished);
    RunOptions options;
    options.fileSizeLimit = 4096;

    const ProgramResult result = runProgram(dir.path(), "", options);

    EXPECT_EQ(result.out, bannerText() + kCheckingText + c.announcement + kCannotWriteText);
    EXPECT_EQ(result.status, 1);
    // A signal of 0 means the run ended through its own exit path rather than being killed by a
    // signal when it reached the size limit.
    EXPECT_EQ(result.signal, 0);
    // The old file byte for byte, and no partial download beside it.
    std::map<std::string, std::string> expected;
    if (c.localFile) {
      expected["zrv_words.db"] = *c.localFile;
    }
    EXPECT_EQ(filesUnder(dir.path()), expected);
  }
}

// Two runs share one folder and one server. The expected folder state shows that the stray partial
// file is removed while the link and its target are left alone, and the request count shows that
// only one run downloads.
TEST(ProvisioningProgram, TwoRunsStartedTogetherBothEndWithThePublishedDatabase) {
  for (const StoringCase& c : storingCases(kOld)) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    TempDir elsewhere;
    if (c.localFile) {
      writeFile(dir / "zrv_words.db", *c.localFile);
    }
    // What a run killed while storing left, and a link where a temporary file might be made.
    writeFile(dir / "zrv_words.db.partial-KILLED", "the first part of an earlier download");
    writeFile(elsewhere / "victim", "not to be overwritten");
    // The link's name looks like a temporary file's, but it points outside the folder. The run
    // must neither follow it nor remove it.
    std::filesystem::create_symlink(elsewhere / "victim", dir / "zrv_words.db.partial-LINKED");
    RepositoryServer server;
    server.publish(kPublished);
    // About a second per download, so that the second run starts while the first one fetches.
    server.always(
        RepositoryServer::resourcePath("zrv_words.db"),
        Reply::trickle(kPublished, kPublished.size() / 10 + 1, std::chrono::milliseconds(100)));

    auto first = std::async(std::launch::async, [&] { return runProgram(dir.path(), ""); });
    auto second = std::async(std::launch::async, [&] { return runProgram(dir.path(), ""); });
    // Which run becomes the one that stores the database is not fixed, so the two transcripts are
    // compared below as a multiset rather than by position.
    const ProgramResult results[] = {first.get(), second.get()};

    // One run stores the database; the other says that it waits for it, and then finds it
    // current.
    const std::string stored = bannerText() + kCheckingText + c.announcement +
                               (c.localFile ? kUpdateCompleteText : kDownloadCompleteText) +
                               kFirstQuestionAndEnd;
    const std::string current =
        bannerText() + kCheckingText + kWaitingText + kUpToDateText + kFirstQuestionAndEnd;
    EXPECT_EQ((std::multiset<std::string>{results[0].out, results[1].out}),
              (std::multiset<std::string>{stored, current}));
    for (const ProgramResult& result : results) {
      EXPECT_EQ(result.status, 1);  // the empty input ends the run at the first question
    }
    // A single request for the database shows that the waiting run took the stored file and did
    // not fetch its own copy.
    EXPECT_EQ(server.fileRequests("zrv_words.db"), 1);
    EXPECT_EQ(readFile(dir / "zrv_words.db"), kPublished);
    // No temporary or lock file is left; the link and the file it points at are as they were.
    EXPECT_EQ(namesIn(dir.path()),
              (std::vector<std::string>{"zrv_words.db", "zrv_words.db.partial-LINKED"}));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "zrv_words.db.partial-LINKED"));
    EXPECT_EQ(readFile(elsewhere / "victim"), "not to be overwritten");
  }
}

TEST(ProvisioningProgram, KeepsThePermissionBitsAndReplacesWhatTheSystemLetsTheRunWrite) {
  // The skip message below shows the case that leaves this empty: when the test is not root or the
  // nobody user is missing, the cases marked asNobody are skipped.
  const std::optional<RunAs> nobody = unprivilegedUser();
  struct Case {
    const char* name;
    mode_t mode;
    bool asNobody;  // the run and its files are nobody's; else root's
    bool replaced;
  };
  // Whether the database may be written is the system's answer for the user of the run: root
  // writes a file whatever its bits say, as the truncating open of an in-place write would.
  const Case cases[] = {
      {"read and write for the owner, read for the group", 0640, false, true},
      {"executable bits and all", 0755, false, true},
      {"read-only for everyone, updated by root", 0444, false, true},
      {"no write bit, executable, updated by root", 0555, false, true},
      {"read and write for its owner, nobody", 0600, true, true},
      {"read-only for everyone, updated by its owner, nobody", 0444, true, false},
      {"no write bit, executable, updated by its owner, nobody", 0555, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.asNobody && !nobody) {
      std::cout << "[ skipped  ] " << c.name << ": needs root and the user nobody" << std::endl;
      continue;
    }
    TempDir dir;
    writeFile(dir / "zrv_words.db", kOld);
    ASSERT_EQ(::chmod((dir / "zrv_words.db").c_str(), c.mode), 0);
    RunOptions options;
    if (c.asNobody) {
      // Mode 0777 on the folder lets nobody create files beside the database. Ownership of the
      // file goes to nobody, so the run's permission check is about the owner's bits only.
      ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
      ASSERT_EQ(::chown((dir / "zrv_words.db").c_str(), nobody->user, nobody->group), 0);
      options.runAs = nobody;
    }
    RepositoryServer server;
    server.publish(kPublished);

    const ProgramResult result = runProgram(dir.path(), "", options);

    EXPECT_EQ(result.out,
              bannerText() + kCheckingText + kOutOfDateText +
                  (c.replaced ? kUpdateCompleteText + kFirstQuestionAndEnd : kCannotWriteText));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(
        filesUnder(dir.path()),
        (std::map<std::string, std::string>{{"zrv_words.db", c.replaced ? kPublished : kOld}}));
    // Whether or not the file is replaced, its permission bits come out exactly as they were set
    // before the run.
    EXPECT_EQ(modeOf(dir / "zrv_words.db"), c.mode);
  }
}

// The database name is a relative link into store/. The update must write the new bytes into
// real.db, keep its mode 0604, leave the link's text unchanged, and create no other file in either
// folder.
TEST(ProvisioningProgram, UpdatesADatabaseThatIsALinkThroughTheLink) {
  TempDir dir;
  std::filesystem::create_directory(dir / "store");
  writeFile(dir / "store" / "real.db", kOld);
  ASSERT_EQ(::chmod((dir / "store" / "real.db").c_str(), 0604), 0);
  std::filesystem::create_symlink("store/real.db", dir / "zrv_words.db");
  RepositoryServer server;
  server.publish(kPublished);

  const ProgramResult result = runProgram(dir.path(), "");

  EXPECT_EQ(result.out, bannerText() + kCheckingText + kOutOfDateText + kUpdateCompleteText +
                            kFirstQuestionAndEnd);
  ASSERT_TRUE(std::filesystem::is_symlink(dir / "zrv_words.db"));
  EXPECT_EQ(std::filesystem::read_symlink(dir / "zrv_words.db"), "store/real.db");
  EXPECT_EQ(readFile(dir / "store" / "real.db"), kPublished);
  EXPECT_EQ(modeOf(dir / "store" / "real.db"), 0604u);
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"store", "zrv_words.db"}));
  EXPECT_EQ(namesIn(dir / "store"), std::vector<std::string>{"real.db"});
}

// AddressSanitizer holds freed memory back and adds its own, so a sanitized child's peak says
// nothing about the program's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasurable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryIsMeasurable = false;
#else
constexpr bool kMemoryIsMeasurable = true;
#endif
#else
constexpr bool kMemoryIsMeasurable = true;
#endif

/// What one bounded run cost, printed so that the figures can be read off a test log.
void reportCost(const std::string& name, double seconds, long peakResidentKiB) {
  // Integer division turns KiB into whole MiB, rounding down; for example, a peak of 40 959 KiB
  // prints as 39 MiB.
  std::cout << "[ cost     ] " << name << ": " << seconds << " s, peak resident "
            << peakResidentKiB / 1024 << " MiB" << std::endl;
}

// Each case serves one bad resource and good versions of the others. The local file is chosen so
// that the bad resource is actually fetched: kOld for digest and database cases, kPublished for
// tool version cases, which only run after an up-to-date check. The test then checks the
// transcript, the untouched folder, that no timeout occurred and, when memory can be measured, the
// peak resident memory.
TEST(ProvisioningProgram, EndsEveryEndlessSlowOrMisdirectedTransferWithinItsBound) {
  IdleListener ftpListener;
  const std::string ftpBase = "ftp://127.0.0.1:" + std::to_string(ftpListener.port());
  const std::string digest = sha1Of(kPublished) + "\n";
  // A 64 KiB block of 'z' is what each endless reply repeats.
  const std::string block(64 << 10, 'z');
  const Reply publishedDigest = Reply::ok(digest);
  const Reply publishedDatabase = Reply::ok(kPublished);
  const Reply version = Reply::ok("1.3.0\n");
  const std::string digestGaveUp =
      kCheckingText + metadataRetryLines(3) + kMetadataGaveUpText + kDefaultingText;
  const std::string updateGaveUp =
      kCheckingText + kOutOfDateText + updateRetryLines(3) + kUpdatesGaveUpText + kDefaultingText;
  // The database bound of the test build, and what a run holds whatever it fetches.
  const std::uint64_t databaseBoundBytes = builtTransferLimits().maxDatabaseBytes;
  // 40 << 10 KiB is 40 MiB, the peak-memory bound that every case below uses.
  const long overheadKiB = 40 << 10;
  struct Case {
    const char* name;
    std::string localFile;
    Reply digest;
    Reply database;
    Reply toolVersion;
    std::string provisioningOut;
    long maxPeakKiB;
  };
  const Case cases[] = {
      {"an endless digest", kOld, Reply::endless(block), publishedDatabase, version, digestGaveUp,
       overheadKiB},
      // The body goes to a file beside the database as it arrives, up to the bound; memory stays
      // where it is.
      {"an endless database", kOld, publishedDigest, Reply::endless(block), version, updateGaveUp,
       overheadKiB},
      {"a zstd database body of a few KiB that decodes past the bound", kOld, publishedDigest,
       Reply::encoded("zstd", zstdZeros(2 * databaseBoundBytes)), version, updateGaveUp,
       overheadKiB},
      // Fast enough for the stall check, but the whole body would take two minutes.
      {"a database of 32 KiB a second", kOld, publishedDigest,
       Reply::trickle(std::string(4 << 20, 'x'), 8 << 10, std::chrono::milliseconds(250)), version,
       updateGaveUp, overheadKiB},
      {"an endless tool version", kPublished, publishedDigest, publishedDatabase,
       Reply::endless(block), upToDateText(), overheadKiB},
      {"a digest of 4 bytes a second", kOld,
       Reply::trickle(digest, 4, std::chrono::milliseconds(1000)), publishedDatabase, version,
       digestGaveUp, overheadKiB},
      {"a database of 4 bytes a second", kOld, publishedDigest,
       Reply::trickle(kPublished, 4, std::chrono::milliseconds(1000)), version, updateGaveUp,
       overheadKiB},
      {"a tool version of 4 bytes a second", kPublished, publishedDigest, publishedDatabase,
       Reply::trickle("1.4.0\n" + std::string(64, ' '), 4, std::chrono::milliseconds(1000)),
       upToDateText(), overheadKiB},
      {"a digest redirected to ftp", kOld, Reply::redirect(ftpBase + "/db_hash.sha1"),
       publishedDatabase, version, digestGaveUp, overheadKiB},
      {"a database redirected to ftp", kOld, publishedDigest,
       Reply::redirect(ftpBase + "/zrv_words.db"), version, updateGaveUp, overheadKiB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir / "zrv_words.db", c.localFile);
    RepositoryServer server;
    server.always(RepositoryServer::resourcePath("db_hash.sha1"), c.digest);
    server.always(RepositoryServer::resourcePath("zrv_words.db"), c.database);
    server.always(RepositoryServer::resourcePath("tool_version.txt"), c.toolVersion);

    const auto start = std::chrono::steady_clock::now();
    const ProgramResult result = runProgram(dir.path(), "");
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    reportCost(c.name, seconds.count(), result.peakResidentKiB);

    // timedOut stays false only if the program ended each transfer itself within runProgram's time
    // limit.
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(maskCurlError(result.out), bannerText() + c.provisioningOut + kFirstQuestionAndEnd);
    EXPECT_EQ(filesUnder(dir.path()),
              (std::map<std::string, std::string>{{"zrv_words.db", c.localFile}}));
    if (kMemoryIsMeasurable) {
      // The peak is checked only when no AddressSanitizer is present, for the reason given above
      // kMemoryIsMeasurable.
      EXPECT_LT(result.peakResidentKiB, c.maxPeakKiB);
    }
  }
  EXPECT_EQ(ftpListener.takeConnections(), 0);
}

// Each case sends an HTTP error status with a body that looks plausible. The status alone must
// make the transfer a failure, whether the resource is the version, the digest or the database.
TEST(ProvisioningProgram, TakesAnErrorPageForAFailedTransfer) {
  const Reply version = Reply::ok("1.3.0\n");
  struct Case {
    const char* name;
    std::optional<std::string> localFile;
    Reply digest;
    Reply database;
    Reply toolVersion;
    std::string out;
    int status;
    std::optional<std::string> fileAfter;
    int databaseRequests;
  };
  const Case cases[] = {
      // Not the newer-version notice: the page says nothing of any version.
      {"a 404 for the tool version", kPublished, Reply::ok(sha1Of(kPublished) + "\n"), version,
       Reply::withStatus(404, "<h1>Not Found</h1>"), upToDateText() + kFirstQuestionAndEnd, 1,
       kPublished, 0},
      // Not four downloads of the whole database checked against an error page.
      {"a 500 for the digest", kOld, Reply::withStatus(500, "<h1>Internal Server Error</h1>"),
       Reply::ok(kPublished), version,
       kCheckingText + metadataRetryLines(3) +
           "[WARNING] Failed to check for Words Database metadata after 3 total retries.\n"
           "[ERROR] cURL: The requested URL returned error: 500\n" +
           kDefaultingText + kFirstQuestionAndEnd,
       1, kOld, 0},
      {"a 404 for the database, and no local file", std::nullopt,
       Reply::ok(sha1Of(kPublished) + "\n"), Reply::withStatus(404, "<h1>Not Found</h1>"), version,
       kCheckingText + kNoLocalText + updateRetryLines(3) + kUpdatesGaveUpText + kNoDatabaseText, 1,
       std::nullopt, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.localFile) {
      writeFile(dir / "zrv_words.db", *c.localFile);
    }
    RepositoryServer server;
    server.always(RepositoryServer::resourcePath("db_hash.sha1"), c.digest);
    server.always(RepositoryServer::resourcePath("zrv_words.db"), c.database);
    server.always(RepositoryServer::resourcePath("tool_version.txt"), c.toolVersion);

    const ProgramResult result = runProgram(dir.path(), "");

    EXPECT_EQ(result.out, bannerText() + c.out);
    EXPECT_EQ(result.status, c.status);
    std::map<std::string, std::string> expected;
    if (c.fileAfter) {
      expected["zrv_words.db"] = *c.fileAfter;
    }
    EXPECT_EQ(filesUnder(dir.path()), expected);
    EXPECT_EQ(server.fileRequests("zrv_words.db"), c.databaseRequests);
  }
}

TEST(ProvisioningProgram, GivesUpOnARepositoryWhoseConnectionNeverOpens) {
  TempDir dir;
  writeFile(dir / "zrv_words.db", kOld);
  // Listens on the repository's port, but its queue is full, so no connection is ever answered.
  IdleListener listener(RepositoryServer::defaultPort(), true);

  const auto start = std::chrono::steady_clock::now();
  const ProgramResult result = runProgram(dir.path(), "");
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  reportCost("a connection that never opens", seconds.count(), result.peakResidentKiB);

  EXPECT_EQ(maskCurlError(result.out), bannerText() + kCheckingText + metadataRetryLines(3) +
                                           kMetadataGaveUpText + kDefaultingText +
                                           kFirstQuestionAndEnd);
  EXPECT_EQ(filesUnder(dir.path()), (std::map<std::string, std::string>{{"zrv_words.db", kOld}}));
}

}  // namespace
}  // namespace zrv::test

#include "sync/provisioning.h"

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>

#include "app/messages.h"
#include "app/run_state.h"
#include "app/text_filters.h"
#include "sync/database_download.h"
#include "sync/database_file.h"
#include "sync/database_lock.h"
#include "sync/remote_fetch.h"
#include "sync/repository_layout.h"
#include "sync/retry_rule.h"
#include "sync/sync_messages.h"
#include "sync/transfer_limits.h"

namespace zrv {

namespace {

std::string resourceUrl(const RunState& state, std::string_view file) {
  return state.repository.baseUrl + "/" + std::string(kRepositoryFolder) + "/" + std::string(file);
}

/// Fetches zrv_words.db into `download` until its digest, left in `digest`, is the published one.
/// kAccept: verified; kRetry: given up after the retries; kStop: the bytes had nowhere to go.
AttemptVerdict downloadVerifiedDatabase(RunState& state, DatabaseDownload& download,
                                        std::string& digest) {
  Transfer transfer{resourceUrl(state, kPublishedDatabaseFileName), &download,
                    builtTransferLimits().databaseSeconds};
  fetchInto(state, transfer);
  return retryUntilAcceptable(state, kRetryDatabase, download, [&state, &download, &digest] {
    digest = download.digest();
    if (download.stagingFailed()) {
      return AttemptVerdict::kStop;
    }
    return state.curlResult == CURLE_OK && digest == state.curlResultHash ? AttemptVerdict::kAccept
                                                                          : AttemptVerdict::kRetry;
  });
}

PhaseResult haltCannotWrite(RunState& state) {
  state.console.out << kHaltCannotWriteDatabase << std::endl;
  return PhaseResult::kHalt;
}

/// No local database: the download is the only database the run can have.
PhaseResult downloadFirstCopy(RunState& state) {
  std::ostream& out = state.console.out;
  out << kNoLocalDatabase << std::endl;
  state.newDbDownloaded = true;
  DatabaseDownload download(*state.sha1Hasher, builtTransferLimits().maxDatabaseBytes);
  if (!download.prepare()) {
    return haltCannotWrite(state);
  }
  switch (downloadVerifiedDatabase(state, download, state.newDbHash)) {
    case AttemptVerdict::kRetry:
      out << kHaltUpdateRetries << std::endl;
      out << kHaltNoDatabase << std::endl;
      return PhaseResult::kHalt;
    case AttemptVerdict::kStop:
      return haltCannotWrite(state);
    case AttemptVerdict::kAccept:
      break;
  }
  if (!download.store()) {
    return haltCannotWrite(state);
  }
  out << kDownloadComplete << std::endl << std::endl;
  return PhaseResult::kGoOn;
}

/// A local database exists: keep it when it matches, replace it when a verified copy arrives.
PhaseResult updateLocalCopy(RunState& state, LocalDatabaseFile& local) {
  std::ostream& out = state.console.out;
  state.localDbHash = local.digest(*state.sha1Hasher);
  if (state.localDbHash == state.curlResultHash) {
    out << kAlreadyUpToDate << std::endl << std::endl;
    return PhaseResult::kGoOn;
  }
  out << kOutOfDate << std::endl;
  DatabaseDownload download(*state.sha1Hasher, builtTransferLimits().maxDatabaseBytes);
  if (!download.prepare()) {
    return haltCannotWrite(state);
  }
  switch (downloadVerifiedDatabase(state, download, state.downloadedDbHash)) {
    case AttemptVerdict::kRetry:
      out << kHaltUpdateRetries << std::endl;
      out << kDefaultingToLocal << std::endl << std::endl;
      return PhaseResult::kGoOn;
    case AttemptVerdict::kStop:
      return haltCannotWrite(state);
    case AttemptVerdict::kAccept:
      break;
  }
  if (!download.store()) {
    return haltCannotWrite(state);
  }
  out << kUpdateComplete << std::endl << std::endl;
  return PhaseResult::kGoOn;
}

/// One attempt, no message: an unreachable version resource just means no notice.
void checkToolVersion(RunState& state) {
  TextSink version(state.curlResultToolVersion, kMaxSmallFileBytes);
  Transfer transfer{resourceUrl(state, kToolVersionFileName), &version,
                    builtTransferLimits().smallFileSeconds};
  fetchInto(state, transfer);
  state.curlResultToolVersion = removeNonAlphanumerics(std::move(state.curlResultToolVersion));
  if (state.curlResult == CURLE_OK && state.curlResultToolVersion != kCurrentToolVersion) {
    state.newerToolVersionAvailable = true;
  }
}

}  // namespace

PhaseResult provisionWordsDatabase(RunState& state) {
  if (openCurlHandle(state) == PhaseResult::kHalt) {
    return PhaseResult::kHalt;
  }
  // Released on every way out of the phase, the halts included.
  const CurlHandleOwner handleOwner(state);
  std::ostream& out = state.console.out;
  out << std::endl << kCheckingForUpdates << std::endl;

  TextSink digestBody(state.curlResultHash, kMaxSmallFileBytes);
  Transfer digestTransfer{resourceUrl(state, kDigestFileName), &digestBody,
                          builtTransferLimits().smallFileSeconds};
  configureAndFetch(state, digestTransfer);
  // Runs in one folder look at the database and store it one after the other, so a second run
  // waits for the first one's store and then finds the database current. The first run's work is
  // bounded, so a wait past those bounds means it no longer moves (stopped, or its disk hung);
  // going on without the lock could then write the database under it, so the run halts instead.
  const long waitSeconds = builtTransferLimits().lockWaitSeconds;
  DatabaseLock lock(kDatabaseFileName, std::chrono::seconds(waitSeconds),
                    [&out] { out << kWaitingForOtherRun << std::endl; });
  switch (lock.state()) {
    case DatabaseLock::State::kTimedOut:
      out << kHaltLockWaitStart << waitSeconds << kHaltLockWaitEnd << std::endl;
      return PhaseResult::kHalt;
    case DatabaseLock::State::kUnusable:
      out << kLockUnusableStart << lock.path().string() << " (" << lock.problem() << ")"
          << kLockUnusableEnd << std::endl;
      break;
    case DatabaseLock::State::kHeld:
      removeInterruptedStores();
      break;
    case DatabaseLock::State::kNone:
      break;
  }
  // Whether a local database is found decides, for the whole phase, whether one exists.
  LocalDatabaseFile local;

  if (retryUntilAcceptable(state, kRetryMetadata, digestBody, [&state] {
        return state.curlResult == CURLE_OK ? AttemptVerdict::kAccept : AttemptVerdict::kRetry;
      }) != AttemptVerdict::kAccept) {
    out << kHaltMetadataRetries << std::endl;
    reportTransferError(state);
    if (!local.exists()) {
      out << kHaltNoDatabase << std::endl;
      return PhaseResult::kHalt;
    }
    // The local file is used as it is, and without a reachable repository there is no point
    // in asking for the tool version.
    out << kDefaultingToLocal << std::endl << std::endl;
    state.defaultingToLocalDb = true;
    return PhaseResult::kGoOn;
  }

  state.curlResultHash = removeNonAlphanumerics(std::move(state.curlResultHash));
  const PhaseResult stored =
      local.exists() ? updateLocalCopy(state, local) : downloadFirstCopy(state);
  lock.release();
  if (stored == PhaseResult::kHalt) {
    return PhaseResult::kHalt;
  }
  checkToolVersion(state);
  return PhaseResult::kGoOn;
}

}  // namespace zrv

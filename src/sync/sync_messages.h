#pragma once

// The provisioning phase's own console lines. The halt lines it shares with the halt table live
// with the other halts in app/messages.h.

#include <string_view>

namespace zrv {

inline constexpr std::string_view kCheckingForUpdates =
    "[INFO] Checking for Words Database updates...";
inline constexpr std::string_view kRetryMetadata =
    "[ERROR] Could not download Words Database metadata. Trying again (";
inline constexpr std::string_view kRetryDatabase =
    "[ERROR] Could not download Words Database update. Trying again (";
inline constexpr std::string_view kRetryEnd = "/3).";
inline constexpr std::string_view kDefaultingToLocal =
    "[INFO] Defaulting to the local Words Database.";
inline constexpr std::string_view kNoLocalDatabase =
    "[INFO] No Words Database found locally. Downloading the latest version...";
inline constexpr std::string_view kDownloadComplete = "[INFO] Words Database download complete.";
inline constexpr std::string_view kAlreadyUpToDate = "[INFO] Words Database is already up to date.";
inline constexpr std::string_view kOutOfDate =
    "[INFO] Words Database is out of date. Downloading the latest version...";
inline constexpr std::string_view kUpdateComplete = "[INFO] Words Database update complete.";

// The lock that keeps runs in one folder from checking and storing the database at once.
inline constexpr std::string_view kWaitingForOtherRun =
    "[INFO] Another run is updating the Words Database in this folder. Waiting for it to finish...";
// Then the seconds waited and the end of the line.
inline constexpr std::string_view kHaltLockWaitStart = "[ERROR] Waited ";
inline constexpr std::string_view kHaltLockWaitEnd =
    " seconds for another run to finish updating the Words Database. Halting the program.";
// Then the lock file's path, the system's reason in brackets, and the end of the line.
inline constexpr std::string_view kLockUnusableStart = "[WARNING] Cannot lock the Words Database: ";
inline constexpr std::string_view kLockUnusableEnd = ". Going on without the lock.";

}  // namespace zrv

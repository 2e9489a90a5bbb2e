#pragma once

#include <functional>
#include <string_view>

namespace zrv {

struct RunState;
class BodySink;

/// What the caller makes of one attempt at a resource.
enum class AttemptVerdict {
  kAccept,  // the attempt is acceptable: no more attempts
  kRetry,   // not acceptable: try again while retries are left
  kStop,    // no repeat can mend it (the download has nowhere to go): no more attempts
};

/// Tries the resource already set on state.curlHandle up to three more times while `judge`
/// (called after the first attempt and after each repeat; it recomputes whatever it tests) says
/// kRetry. Before each repeat prints `retryPrefix`, the retry number and "/3)." on
/// state.console.out, and restarts `target`. Uses state.retryNumber. Returns the last verdict:
/// kAccept, kStop, or kRetry when the fourth attempt was not acceptable either (the caller then
/// gives up).
AttemptVerdict retryUntilAcceptable(RunState& state, std::string_view retryPrefix, BodySink& target,
                                    const std::function<AttemptVerdict()>& judge);

}  // namespace zrv

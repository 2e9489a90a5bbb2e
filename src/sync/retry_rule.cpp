#include "sync/retry_rule.h"

#include <ostream>

#include "app/run_state.h"
#include "sync/remote_fetch.h"
#include "sync/sync_messages.h"

namespace zrv {

AttemptVerdict retryUntilAcceptable(RunState& state, std::string_view retryPrefix, BodySink& target,
                                    const std::function<AttemptVerdict()>& judge) {
  state.retryNumber = 1;
  for (;;) {
    const AttemptVerdict verdict = judge();
    if (verdict != AttemptVerdict::kRetry || state.retryNumber > 3) {
      return verdict;
    }
    state.console.out << retryPrefix << state.retryNumber << kRetryEnd << std::endl;
    ++state.retryNumber;
    // An oversized body must not stay held, nor stay on disk, through the repeats.
    target.restart();
    repeatFetch(state);
  }
}

}  // namespace zrv

#pragma once

// The collision report: pairs of words an accent spells alike although their base pronunciations
// differ, each explained by a merger the accent licenses or flagged as unexplained.

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "accents/mergers.h"
#include "accents/realise.h"
#include "reports/texts.h"

namespace zrv::words_tool {

/// Two words an accent spells alike although their base pronunciations differ, with what makes
/// them alike.
struct Collision {
  std::string first;
  std::string second;
  std::string spelling;
  Mergers reasons;
  bool explained = false;  // every reason is a merger the accent licenses

  /// The reasons' names in byte order, joined by spaces ("drop:R lettER=commA").
  std::string reasonText() const;
};

/// The collisions of one accent, in the order of their spellings.
struct AccentCollisions {
  std::size_t words = 0;
  std::vector<Collision> explained;
  std::vector<Collision> unexplained;
  std::map<std::string, std::size_t> pairsByReason;  // explained pairs, by their reason text
};

/// What makes two accent words with the same spelling alike, from their sounds and the base
/// segments the sounds come from; `explained` when the accent licenses all of it.
Collision explainCollision(const BaseWord& firstBase, const AccentWord& first,
                           const BaseWord& secondBase, const AccentWord& second,
                           const Mergers& licensed);

/// The collisions among `words` (keys of the lexicon; the first reading of each) in one accent.
/// Words whose base pronunciations are the same, stress aside, are homophones in every accent and
/// never a collision.
AccentCollisions collisionsIn(const BuildInputs& inputs, const std::vector<std::string>& words,
                              const AccentProfile& accent);

/// Prints, per accent, the number of pairs of `words` spelled alike with different base
/// pronunciations, then each accent's pairs: the explained ones with their mergers, and up to
/// `listLimit` unexplained ones. Returns the number of unexplained pairs over all accents.
std::size_t printCollisionReport(const BuildInputs& inputs, const std::vector<std::string>& words,
                                 std::size_t listLimit, std::ostream& out);

}  // namespace zrv::words_tool

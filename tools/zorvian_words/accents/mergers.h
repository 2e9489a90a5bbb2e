#pragma once

// Why two words may be spelled alike in an accent: the mergers its description licenses, as typed
// values that the collision report compares with what it finds.

#include <compare>
#include <cstdint>
#include <set>
#include <string>

#include "accents/profile.h"
#include "base/lexical_sets.h"

namespace zrv::words_tool {

/// What makes two base pronunciations alike in an accent: two units said alike (LOT=THOUGHT), a
/// unit the accent drops (drop:R), or, unlicensable, two sounds whose letters coincide (spelling).
struct Merger {
  enum class Kind : std::uint8_t { Alike, Dropped, Spelling };
  Kind kind = Kind::Spelling;
  Unit first = Unit::B;   // Alike: the unit earlier in Unit's order; Dropped: the unit dropped
  Unit second = Unit::B;  // Alike: the later one

  static Merger alike(Unit x, Unit y) {
    return y < x ? Merger{Kind::Alike, y, x} : Merger{Kind::Alike, x, y};
  }
  static Merger dropped(Unit unit) { return {Kind::Dropped, unit, unit}; }
  static Merger spelling() { return {}; }

  /// "LOT=THOUGHT", "drop:R" or "spelling".
  std::string name() const;
  auto operator<=>(const Merger&) const = default;
};

using Mergers = std::set<Merger>;

/// Every merger the accent licenses, from its merged sets and its rules: two units said alike
/// through a third are said alike too.
Mergers licensedMergers(const AccentProfile& accent);

}  // namespace zrv::words_tool

#pragma once

// The third stage: a base word as one accent says it, by the accent's rules, and as it writes it.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accents/profile.h"
#include "base/lexical_sets.h"

namespace zrv::words_tool {

/// One sound of a word in an accent, with the base segment it comes from.
struct Sounded {
  Sound sound;
  std::int8_t stress;
  std::int16_t base;  // index into the base word's segments
};

/// A word as an accent says it: its sounds, and the base segments the accent drops (with why).
struct AccentWord {
  std::vector<Sounded> sounds;
  std::vector<std::pair<std::int16_t, std::string_view>> dropped;
};

/// The accent's realisation of a base word.
AccentWord realise(const BaseWord& word, const AccentProfile& accent);

/// The Zorvian spelling of an accent word, in the accent's letters.
std::string spell(const AccentWord& word, const AccentProfile& accent);

/// The sounds the accent can say, for the check that no two of them share a spelling.
std::set<Sound> soundsOf(const AccentProfile& accent);

}  // namespace zrv::words_tool

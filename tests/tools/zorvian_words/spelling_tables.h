#pragma once

// Tables of real words against their respellings in named accents, on the full sources.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "real_sources.h"

namespace zrv::words_tool::test {

using Accents = std::vector<std::string_view>;

/// The spelling a word must have in each of some accents.
struct Expected {
  Accents accents;
  std::string_view spelling;
};

struct WordCase {
  std::string_view word;
  std::vector<Expected> expected;
};

/// Every accent but the ones given.
inline Accents allAccents(const Accents& except = {}) {
  Accents all;
  for (const AccentTable& accent : accentCatalog) {
    if (std::find(except.begin(), except.end(), accent.label) == except.end()) {
      all.push_back(accent.label);
    }
  }
  return all;
}

/// The word's first candidate in the accent, or "-" when the lexicon lacks it.
inline std::string firstSpelling(std::string_view word, std::string_view accent) {
  const std::vector<std::string> spellings =
      spellingsIn(realInputs(), word, accentLabelled(accent));
  return spellings.empty() ? std::string("-") : spellings.front();
}

/// Every word of the table has exactly the expected spelling, and no second candidate, in each
/// accent named for it.
inline void expectSpellings(const std::vector<WordCase>& table) {
  const BuildInputs& inputs = realInputs();
  for (const WordCase& c : table) {
    for (const Expected& e : c.expected) {
      for (std::string_view accent : e.accents) {
        EXPECT_EQ(spellingsIn(inputs, c.word, accentLabelled(accent)),
                  std::vector<std::string>{std::string(e.spelling)})
            << '"' << c.word << "\" in " << accent;
      }
    }
  }
}

}  // namespace zrv::words_tool::test

#pragma once

// The lexicon's one form: an English word with its readings and where it came from. Every source
// of the lexicon (the pronouncing dictionary, the curated lists, the form generator, espeak-ng)
// makes entries; every later stage reads them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/phonemes.h"

namespace zrv::words_tool {

/// Where an entry came from.
enum class Origin : std::uint8_t {
  Dictionary,     // the pronouncing dictionary as it stands
  Correction,     // a dictionary word whose first reading corrections.txt gives
  Initialism,     // initialisms.txt: read as the names of its letters, or as the list gives it
  GeneratedForm,  // made by a rule (`rule`) from another entry (`base`): cats from cat
  EspeakName,     // a name the dictionary lacks, as espeak-ng says it
};

/// The name of an origin for reports ("generated form").
std::string_view originName(Origin origin);

/// One reading of a word: `variant` 1 for the dictionary's plain line, N for its "word(N)" line;
/// the other sources number their readings from 1 in order.
struct Pronunciation {
  int variant = 1;
  Phones phones;
};

/// A word of the lexicon, lower case as the program looks it up, with its readings, the most
/// common first.
struct Entry {
  std::string word;
  std::vector<Pronunciation> pronunciations;
  Origin origin = Origin::Dictionary;
  std::string_view rule;  // a generated form's rule ("plural -s")
  std::string base;       // a generated form's base ("cat")
};

/// The entry of `word` in `entries` (sorted by word), or nullptr.
const Entry* findEntry(const std::vector<Entry>& entries, std::string_view word);

/// Sorts entries by word, the order findEntry needs.
void sortEntries(std::vector<Entry>& entries);

/// Puts `entry` in its place in sorted `entries`, unless an entry of its word is there already.
/// Returns whether it was put in.
bool insertEntry(std::vector<Entry>& entries, Entry entry);

}  // namespace zrv::words_tool

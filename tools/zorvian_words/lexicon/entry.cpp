/*
 * Keeps entries ordered by word in std::string's byte order. sortEntries establishes that order,
 * findEntry binary-searches it, and insertEntry preserves it while adding.
 */
#include "lexicon/entry.h"

#include <algorithm>

namespace zrv::words_tool {
namespace {

bool byWord(const Entry& a, const Entry& b) {
  return a.word < b.word;
}

}  // namespace

std::string_view originName(Origin origin) {
  switch (origin) {
    case Origin::Dictionary:
      return "dictionary";
    case Origin::Correction:
      return "correction";
    case Origin::Initialism:
      return "initialism";
    case Origin::GeneratedForm:
      return "generated form";
    case Origin::EspeakName:
      return "espeak-ng name";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

const Entry* findEntry(const std::vector<Entry>& entries, std::string_view word) {
  const auto at =
      std::lower_bound(entries.begin(), entries.end(), word,
                       [](const Entry& entry, std::string_view key) { return entry.word < key; });
  // lower_bound gives the first entry not below `word`; it is the wanted entry only if its word is
  // equal.
  return at != entries.end() && at->word == word ? &*at : nullptr;
}

void sortEntries(std::vector<Entry>& entries) {
  std::sort(entries.begin(), entries.end(), byWord);
}

bool insertEntry(std::vector<Entry>& entries, Entry entry) {
  // An existing entry of the word is left as it is; otherwise the insertion shifts every later
  // entry.
  const auto at = std::lower_bound(entries.begin(), entries.end(), entry, byWord);
  if (at != entries.end() && at->word == entry.word) {
    return false;
  }
  entries.insert(at, std::move(entry));
  return true;
}

}  // namespace zrv::words_tool

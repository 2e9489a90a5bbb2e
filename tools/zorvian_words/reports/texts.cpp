/*
 * Splits text into the lookup keys the program uses and reduces several texts' keys to their
 * ordinary words. lookupKeysOf makes one pass of an index over the apostrophe-normalised text.
 * ordinaryWords runs a sorted set of every key through the lexicon's word list and entries.
 */
#include "reports/texts.h"

#include <set>

#include "app/text_filters.h"

namespace zrv::words_tool {
namespace {

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::vector<std::string> lookupKeysOf(const std::string& rawText, bool skipVerseLabels) {
  const std::string text = normalizeApostrophes(rawText);
  std::vector<std::string> keys;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isLetter(text[i]) && text[i] != '\'') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && (isLetter(text[i]) || text[i] == '\'')) {
      ++i;
    }
    // A run followed at once by a digit, like "Ge" in "Ge1:1", is a verse label and yields no key.
    // The digit is skipped on the next pass.
    if (skipVerseLabels && i < text.size() && text[i] >= '0' && text[i] <= '9') {
      continue;
    }
    std::string key = toLowerCase(removeSingleEdgeQuotes(text.substr(start, i - start)));
    if (!key.empty()) {
      keys.push_back(std::move(key));
    }
  }
  return keys;
}

std::vector<std::string> ordinaryWords(const BuildInputs& inputs,
                                       const std::vector<ReportText>& texts) {
  std::set<std::string> used;
  for (const ReportText& text : texts) {
    used.insert(text.keys.begin(), text.keys.end());
  }
  std::vector<std::string> words;
  for (const std::string& word : used) {
    // The key must be a lower-case list entry and also have a lexicon entry, so words the lists
    // hold only capitalised are excluded.
    if (inputs.lexicon.words.hasLowerCase(word) && findEntry(inputs.lexicon.entries, word)) {
      words.push_back(word);
    }
  }
  return words;
}

}  // namespace zrv::words_tool

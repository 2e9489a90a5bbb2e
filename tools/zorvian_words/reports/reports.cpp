/*
 * Turns raw text into lookup keys and measures those keys against the pronouncing dictionary.
 * lookupKeysOf splits a text, coverageOf counts how many of its keys the dictionary finds, and
 * ordinaryWords narrows the keys of several texts to the known lower-case words of the word lists.
 * printCollisionReport and printLexicalSetTable print markdown for every accent in accentCatalog:
 * the first from collisionsIn, the second from spellingsIn. Both flush the stream before they
 * return.
 */
#include "reports/reports.h"

#include <algorithm>
#include <iomanip>
#include <set>

#include "app/text_filters.h"
#include "reports/collisions.h"
#include "words/accent_catalog.h"

namespace zrv::words_tool {
namespace {

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isKnown(const BuildInputs& inputs, const std::string& key) {
  return findEntry(inputs.dictionary, key) != nullptr;
}

}  // namespace

std::vector<std::string> lookupKeysOf(const std::string& rawText, bool skipVerseLabels) {
  const std::string text = normalizeApostrophes(rawText);
  std::vector<std::string> keys;
  std::size_t i = 0;
  while (i < text.size()) {
    // Any character that is neither an ASCII letter nor an apostrophe only separates words:
    // digits, spaces, punctuation and non-ASCII bytes alike.
    if (!isLetter(text[i]) && text[i] != '\'') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && (isLetter(text[i]) || text[i] == '\'')) {
      ++i;
    }
    // A run followed at once by a digit is dropped whole, so in "Ge1:1" the run "Ge" gives no key.
    // i already points at the digit, which the next pass skips.
    if (skipVerseLabels && i < text.size() && text[i] >= '0' && text[i] <= '9') {
      continue;
    }
    // The empty check drops a run left with nothing once its edge apostrophes are removed, such as
    // two apostrophes alone.
    std::string key = toLowerCase(removeSingleEdgeQuotes(text.substr(start, i - start)));
    if (!key.empty()) {
      keys.push_back(std::move(key));
    }
  }
  return keys;
}

Coverage coverageOf(const BuildInputs& inputs, const std::vector<std::string>& keys) {
  Coverage coverage;
  for (const std::string& key : keys) {
    // Repeated keys count each time, so known plus the sum of the missing counts always equals
    // tokens.
    ++coverage.tokens;
    if (isKnown(inputs, key)) {
      ++coverage.known;
    } else {
      ++coverage.missing[key];
    }
  }
  return coverage;
}

std::vector<std::string> ordinaryWords(const BuildInputs& inputs,
                                       const std::vector<std::vector<std::string>>& texts) {
  // The set removes keys repeated within and across texts and keeps them sorted, which makes the
  // result sorted.
  std::set<std::string> used;
  for (const std::vector<std::string>& keys : texts) {
    used.insert(keys.begin(), keys.end());
  }
  std::vector<std::string> words;
  for (const std::string& word : used) {
    // The word must be a lower-case entry of the word lists and also have a dictionary entry.
    // Words the lists hold only capitalised are left out.
    if (inputs.words.hasLowerCase(word) && isKnown(inputs, word)) {
      words.push_back(word);
    }
  }
  return words;
}

std::size_t printCollisionReport(const BuildInputs& inputs, const std::vector<std::string>& words,
                                 std::size_t listLimit, std::ostream& out) {
  std::size_t unexplained = 0;
  out << "| No. | Accent | Words | Pairs spelled alike, explained | Unexplained |\n"
         "|---|---|---|---|---|\n";
  // The results are kept so that the summary table is finished before any per-accent section
  // starts.
  std::vector<std::pair<const AccentTable*, AccentCollisions>> all;
  for (const AccentTable& accent : accentCatalog) {
    AccentCollisions found = collisionsIn(inputs, words, profileOf(accent));
    out << "| " << accent.number << " | " << accent.label << " | " << found.words << " | "
        << found.explainedPairs << " | " << found.unexplained.size() << " |\n";
    unexplained += found.unexplained.size();
    all.emplace_back(&accent, std::move(found));
  }
  for (const auto& [accent, found] : all) {
    out << "\n## " << accent->label << "\n";
    std::vector<std::pair<std::size_t, std::string>> reasons;
    for (const auto& [reason, count] : found.pairsByReason) {
      reasons.emplace_back(count, reason);
    }
    // Sorting pairs in reverse puts the highest count first, with ties in reverse order of reason.
    // Only the first eight reasons are printed.
    std::sort(reasons.rbegin(), reasons.rend());
    out << "Explained, by merger:";
    for (std::size_t r = 0; r < reasons.size() && r < 8; ++r) {
      out << (r ? ", " : " ") << reasons[r].second << " " << reasons[r].first;
    }
    out << "\n";
    // listLimit caps only the lines listed. The summary column and the returned count include
    // every unexplained pair.
    for (std::size_t c = 0; c < found.unexplained.size() && c < listLimit; ++c) {
      const Collision& collision = found.unexplained[c];
      out << "  unexplained: " << collision.first << " = " << collision.second << " ("
          << collision.spelling << "):";
      for (const std::string& reason : collision.reasons) {
        out << " " << reason;
      }
      out << "\n";
    }
  }
  out.flush();
  return unexplained;
}

void printLexicalSetTable(const BuildInputs& inputs, std::ostream& out) {
  static const std::vector<std::string> keywords = {
      "kit",    "dress",  "trap",  "lot",     "strut", "foot",  "bath",  "cloth",  "nurse",
      "fleece", "face",   "palm",  "thought", "goat",  "goose", "price", "choice", "mouth",
      "near",   "square", "start", "north",   "force", "cure",  "happy", "letter", "comma",
      "tune",   "water",  "three", "right",   "house", "vary",  "marry", "merry",  "orange"};
  out << "| Accent |";
  for (const std::string& word : keywords) {
    out << " " << word << " |";
  }
  out << "\n|---|";
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    out << "---|";
  }
  out << "\n";
  for (const AccentTable& accent : accentCatalog) {
    out << "| " << accent.label << " |";
    for (const std::string& word : keywords) {
      const std::vector<std::string> spellings = spellingsIn(inputs, word, accent);
      // Only the first spelling is shown when an accent has several, and "-" when it has none, for
      // example when the keyword is not in the dictionary.
      out << " " << (spellings.empty() ? "-" : spellings.front()) << " |";
    }
    out << "\n";
  }
  out.flush();
}

}  // namespace zrv::words_tool

/*
 * Counts, per text, how many word tokens have a lexicon entry and prints the known share together
 * with the commonest unknown words.
 */
#include "reports/coverage.h"

#include <algorithm>
#include <iomanip>
#include <utility>

namespace zrv::words_tool {

Coverage coverageOf(const BuildInputs& inputs, const std::vector<std::string>& keys) {
  Coverage coverage;
  // Every key is one token, repeats included, and each occurrence counts once, either as known or
  // against its word in `missing`.
  for (const std::string& key : keys) {
    ++coverage.tokens;
    if (findEntry(inputs.lexicon.entries, key) != nullptr) {
      ++coverage.known;
    } else {
      ++coverage.missing[key];
    }
  }
  return coverage;
}

void printCoverage(const BuildInputs& inputs, const std::vector<ReportText>& texts,
                   std::ostream& out) {
  for (const ReportText& text : texts) {
    const Coverage coverage = coverageOf(inputs, text.keys);
    // A text with no tokens prints 100.00%.
    out << text.name << ": " << coverage.known << " of " << coverage.tokens << " word tokens ("
        << std::fixed << std::setprecision(2)
        << (coverage.tokens
                ? 100.0 * static_cast<double>(coverage.known) / static_cast<double>(coverage.tokens)
                : 100.0)
        << "%)" << std::endl;
    std::vector<std::pair<std::size_t, std::string>> missing;
    for (const auto& [word, count] : coverage.missing) {
      missing.emplace_back(count, word);
    }
    // Highest count first, with ties in the byte order of the word; only the first 40 are printed.
    std::sort(missing.begin(), missing.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    out << "  missing:";
    for (std::size_t m = 0; m < missing.size() && m < 40; ++m) {
      out << " " << missing[m].second << " " << missing[m].first;
    }
    out << std::endl;
  }
}

}  // namespace zrv::words_tool

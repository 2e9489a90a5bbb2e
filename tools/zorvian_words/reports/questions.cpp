/*
 * Estimates how often, in each text, the program would ask which form of a word is meant in one
 * accent: a token counts when asksAbout finds rows with differing Zorvian words. The answer for
 * each distinct key is cached in `asks` across all texts, so each word is prepared once per call.
 * For each text it prints the questions per 1,000 tokens and every asking word with its count,
 * commonest first.
 */
#include "reports/questions.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <string>
#include <utility>

#include "accents/profile.h"
#include "rows/word_rows.h"

namespace zrv::words_tool {
namespace {

// Whether the program would ask about `word`: more than one distinct candidate among all its rows,
// common and name rows alike.
bool asksAbout(const BuildInputs& inputs, const std::string& word, const AccentProfile& accent) {
  const Entry* entry = findEntry(inputs.lexicon.entries, word);
  PreparedWord prepared;
  std::string error;
  // A word that is missing from the lexicon or fails to prepare never asks; the error is dropped.
  if (entry == nullptr || !prepareWord(inputs, *entry, prepared, error)) {
    return false;
  }
  std::vector<WordRow> rows;
  rowsInAccent(prepared, accent, rows);
  // Each row is compared with the first. With no rows, with one row, or with rows that all agree
  // the result is false, so a question needs at least two different words.
  return std::any_of(rows.begin(), rows.end(), [&](const WordRow& row) {
    return row.zorvianWord != rows.front().zorvianWord;
  });
}

}  // namespace

void printQuestions(const BuildInputs& inputs, const std::vector<ReportText>& texts,
                    const AccentTable& accent, std::ostream& out) {
  const AccentProfile& profile = profileOf(accent);
  std::map<std::string, bool, std::less<>> asks;  // each distinct word settled once
  out << "Questions in " << accent.label << " (" << accent.tableName
      << "), names and titles transliterated" << std::endl;
  for (const ReportText& text : texts) {
    std::map<std::string, std::size_t> asked;
    std::size_t questions = 0;
    for (const std::string& key : text.keys) {
      // try_emplace stores false first and then fills in the real answer, so later tokens of the
      // same key, in this text or a later one, only look it up.
      auto [known, inserted] = asks.try_emplace(key, false);
      if (inserted) {
        known->second = asksAbout(inputs, key, profile);
      }
      if (known->second) {
        ++asked[key];
        ++questions;
      }
    }
    const std::size_t tokens = text.keys.size();
    // For example, 12 questions in 4,000 tokens prints 3.00 per 1,000; a text with no tokens
    // prints 0.00.
    out << text.name << ": " << questions << " of " << tokens << " word tokens get a question ("
        << std::fixed << std::setprecision(2)
        << (tokens ? 1000.0 * static_cast<double>(questions) / static_cast<double>(tokens) : 0.0)
        << " per 1,000 words)" << std::endl;
    std::vector<std::pair<std::size_t, std::string>> words;
    for (const auto& [word, count] : asked) {
      words.emplace_back(count, word);
    }
    // Highest count first, with ties in the byte order of the word; unlike coverage, every asking
    // word is listed.
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    out << "  asked by " << words.size() << " words:";
    for (const auto& [count, word] : words) {
      out << " " << word << " " << count;
    }
    out << std::endl;
  }
}

}  // namespace zrv::words_tool

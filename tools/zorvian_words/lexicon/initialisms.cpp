/*
 * Adds initialisms from the curated data file `initialisms.txt` to the sorted entry list. Each
 * line is either a bare lower-case word, which is read as its spelled-out letter names taken from
 * the dictionary's own single-letter entries, or a word followed by ":" and ARPAbet phonemes.
 * Every line is checked first, and the results are collected aside. They are merged into `entries`
 * only after the whole file has been read without error.
 */
#include "lexicon/initialisms.h"

#include <algorithm>
#include <set>

namespace zrv::words_tool {
namespace {

// The name of a letter is its entry's first reading with a primary stress: "a" is listed first as
// the article AH0, then as the letter EY1.
const Phones* letterName(const std::vector<Entry>& entries, char letter) {
  const Entry* entry = findEntry(entries, std::string(1, letter));
  if (!entry) {
    return nullptr;
  }
  // Readings are tried in their listed order, so the first stressed one wins.
  for (const Pronunciation& reading : entry->pronunciations) {
    if (std::any_of(reading.phones.begin(), reading.phones.end(),
                    [](const Phone& phone) { return phone.stress == 1; })) {
      return &reading.phones;
    }
  }
  return nullptr;
}

bool isLowerCaseWord(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

bool addInitialisms(const std::vector<DataFile>& files, const WordList& words,
                    std::vector<Entry>& entries, std::string& error) {
  const DataFile* file = requireDataFile(files, "initialisms.txt", error);
  if (!file) {
    return false;
  }
  // New entries wait here so that a failing line leaves `entries` untouched. It also means that
  // `letterName` and `findEntry` see only the dictionary's own words, never an initialism from
  // this file.
  std::vector<Entry> added;
  std::set<std::string, std::less<>> seen;
  const bool read = forEachDataLine(
      *file,
      [&](const DataLine& line) -> std::string {
        const std::vector<std::string_view>& f = line.fields;
        const std::string word(f[0]);
        if (!isLowerCaseWord(word) || (f.size() > 1 && (f[1] != ":" || f.size() < 3))) {
          return "expected \"word\" or \"word : PHONEMES\" in lower-case letters, not \"" +
                 std::string(line.text) + "\"";
        }
        // Duplicates within the file are caught before the dictionary check, so they get the more
        // specific message.
        if (!seen.insert(word).second) {
          return "\"" + word + "\" is listed twice";
        }
        if (findEntry(entries, word) || words.hasLowerCase(word)) {
          return "\"" + word + "\" is a word of the dictionary or the word lists already";
        }
        Phones phones;
        if (f.size() > 1) {
          for (std::size_t t = 2; t < f.size(); ++t) {
            const auto phone = phoneFromArpabet(f[t]);
            if (!phone) {
              return "\"" + std::string(f[t]) + "\" is not a phoneme with its stress digit";
            }
            phones.push_back(*phone);
          }
        } else {
          // Worked example for "gpl": the names JH IY1, P IY1 and EH1 L become JH IY2 P IY2 EH1 L.
          for (std::size_t l = 0; l < word.size(); ++l) {
            const Phones* name = letterName(entries, word[l]);
            if (!name) {
              return "the dictionary has no stressed reading of the letter \"" +
                     std::string(1, word[l]) + "\"";
            }
            for (Phone phone : *name) {
              // The last letter carries the word's stress: "gee pee ELL".
              if (phone.stress == 1 && l + 1 < word.size()) {
                phone.stress = 2;
              }
              phones.push_back(phone);
            }
          }
        }
        // The single reading is numbered variant 1.
        added.push_back({word, {Pronunciation{1, std::move(phones)}}, Origin::Initialism, {}, {}});
        return {};
      },
      error);
  if (!read) {
    return false;
  }
  for (Entry& entry : added) {
    insertEntry(entries, std::move(entry));
  }
  return true;
}

}  // namespace zrv::words_tool

#include "lexicon/lexicon.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/text_filters.h"
#include "lexicon/cmu_dictionary.h"
#include "lexicon/espeak_names.h"
#include "lexicon/initialisms.h"
#include "lexicon/morphology.h"
#include "lexicon/reading_lists.h"

namespace zrv::words_tool {
namespace {

bool isLookupKey(std::string_view key) {
  return !key.empty() && std::all_of(key.begin(), key.end(),
                                     [](char c) { return (c >= 'a' && c <= 'z') || c == '\''; });
}

// The program looks a word up by its letters and inner apostrophes, lower-cased, with one
// apostrophe taken off each edge: "'tis" is found under "tis", "a.m." and "3d" never.
void keyAsLookedUp(std::vector<Entry>& entries, std::size_t& unreachable) {
  std::vector<Entry> keyed;
  keyed.reserve(entries.size());
  std::vector<Entry> moved;
  for (Entry& entry : entries) {
    std::string key = removeSingleEdgeQuotes(entry.word);
    if (!isLookupKey(key)) {
      ++unreachable;
      continue;
    }
    if (key == entry.word) {
      keyed.push_back(std::move(entry));
    } else {
      entry.word = std::move(key);
      moved.push_back(std::move(entry));
    }
  }
  for (Entry& entry : moved) {
    insertEntry(keyed, std::move(entry));  // the plain word's own entry wins
  }
  entries = std::move(keyed);
}

// The lower-cased entries of a word list, as the form generator reads them.
bool listEntries(const std::filesystem::path& path, std::vector<std::string>& entries,
                 std::string& error) {
  WordList list;
  if (!readWordList(path, list, error)) {
    return false;
  }
  entries.assign(list.lowerCaseEntries().begin(), list.lowerCaseEntries().end());
  entries.insert(entries.end(), list.capitalisedEntries().begin(), list.capitalisedEntries().end());
  std::sort(entries.begin(), entries.end());
  return true;
}

// ---- The sources, each with the same signature
// ---------------------------------------------------

bool readDataFiles(const BuildSources& sources, Lexicon& lexicon, std::string& error) {
  if (!sources.dataFolder) {
    lexicon.dataFiles = builtInDataFiles();
    return true;
  }
  return readDataFolder(sources.dataFolder->string(), lexicon.dataFiles, error);
}

bool readDictionary(const BuildSources& sources, Lexicon& lexicon, std::string& error) {
  if (!readPronouncingDictionary(sources.dictionary, lexicon.entries, error)) {
    return false;
  }
  lexicon.dictionaryEntries = lexicon.entries.size();
  keyAsLookedUp(lexicon.entries, lexicon.unreachableEntries);
  return true;
}

bool readWordLists(const BuildSources& sources, Lexicon& lexicon, std::string& error) {
  return std::all_of(
      sources.wordLists.begin(), sources.wordLists.end(),
      [&](const std::filesystem::path& list) { return readWordList(list, lexicon.words, error); });
}

bool readCorrections(const BuildSources&, Lexicon& lexicon, std::string& error) {
  return applyCorrections(lexicon.dataFiles, lexicon.entries, error);
}

bool readInitialisms(const BuildSources&, Lexicon& lexicon, std::string& error) {
  return addInitialisms(lexicon.dataFiles, lexicon.words, lexicon.entries, error);
}

// The forms the word lists hold and the dictionary lacks (cats, knoweth, colour), made from their
// base entries.
bool readGeneratedForms(const BuildSources& sources, Lexicon& lexicon, std::string& error) {
  morphology::Sources generation;
  generation.dictionary = &lexicon.entries;
  for (std::size_t l = 0; l < sources.wordLists.size(); ++l) {
    std::vector<std::string> entries;
    if (!listEntries(sources.wordLists[l], entries, error)) {
      return false;
    }
    std::vector<std::string>& into = l == 0 ? generation.listWords : generation.britishListWords;
    into.insert(into.end(), entries.begin(), entries.end());
  }
  if (sources.largeWordList) {
    WordList large;
    if (!readWordList(*sources.largeWordList, large, error)) {
      return false;
    }
    generation.largeListWords.assign(large.lowerCaseEntries().begin(),
                                     large.lowerCaseEntries().end());
    std::sort(generation.largeListWords.begin(), generation.largeListWords.end());
  }
  for (const auto& [name, file] :
       {std::pair{"archaic_forms.txt", &generation.archaicForms},
        std::pair{"british_spellings.txt", &generation.britishSpellings}}) {
    const DataFile* found = requireDataFile(lexicon.dataFiles, name, error);
    if (!found) {
      return false;
    }
    *file = *found;
  }
  if (sources.letterToSoundRules) {
    std::ifstream in(*sources.letterToSoundRules, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
      error = "cannot read the letter-to-sound rules " + sources.letterToSoundRules->string();
      return false;
    }
    generation.letterToSoundRules = {sources.letterToSoundRules->string(), text.str()};
  }
  morphology::Generation generated = morphology::generateForms(generation);
  if (!generated.error.empty()) {
    error = std::move(generated.error);
    return false;
  }
  lexicon.generatedForms = generated.forms.size();
  std::move(generated.forms.begin(), generated.forms.end(), std::back_inserter(lexicon.entries));
  sortEntries(lexicon.entries);
  return true;
}

bool readEspeakNames(const BuildSources& sources, Lexicon& lexicon, std::string& error) {
  EspeakNames report;
  return !sources.espeakNames ||
         addEspeakNames(*sources.espeakNames, lexicon.entries, lexicon.words, report, error);
}

// name_use.txt: the titles, which are names, and the months and days, which are common words,
// whatever the word lists say; the word a title is read as; and the reading of a name the
// dictionary lacks, which espeak-ng, read after this, would get wrong. A listed word the lexicon
// lacks makes no rows and is no error: the rule is about words, not about one dictionary.
bool readNameUse(const BuildSources&, Lexicon& lexicon, std::string& error) {
  const DataFile* file = requireDataFile(lexicon.dataFiles, "name_use.txt", error);
  std::vector<Entry> named;
  const bool read =
      file &&
      forEachDataLine(
          *file,
          [&](const DataLine& line) -> std::string {
            const std::vector<std::string_view>& f = line.fields;
            const bool readAs = f.size() == 4 && f[2] == "=";
            const bool withReading = f.size() > 3 && f[2] == ":";
            if ((f.size() != 2 && !readAs && !withReading) || f[0].front() < 'A' ||
                f[0].front() > 'Z' || (f[1] != "name" && f[1] != "common")) {
              return "expected \"Word name\" or \"Word common\", with \"= word\" or \": PHONEMES\" "
                     "after a name, not \"" +
                     std::string(line.text) + "\"";
            }
            const std::string lower = toLowerCase(std::string(f[0]));
            const NameUse use = f[1] == "name" ? NameUse::NameOnly : NameUse::Common;
            if (!lexicon.listedNameUse.emplace(lower, use).second) {
              return "\"" + std::string(f[0]) + "\" is listed twice";
            }
            if (f.size() > 2 && use != NameUse::NameOnly) {
              return "only a name takes a reading here: \"" + std::string(line.text) + "\"";
            }
            if (readAs) {
              lexicon.readAs.emplace(lower, toLowerCase(std::string(f[3])));
              return {};
            }
            if (!withReading) {
              return {};
            }
            if (findEntry(lexicon.entries, lower) != nullptr) {
              return "\"" + lower +
                     "\" is in the dictionary: correct its reading in corrections.txt";
            }
            Phones phones;
            for (std::size_t t = 3; t < f.size(); ++t) {
              const auto phone = phoneFromArpabet(f[t]);
              if (!phone) {
                return "\"" + std::string(f[t]) + "\" is not a phoneme with its stress digit";
              }
              phones.push_back(*phone);
            }
            named.push_back(
                {lower, {Pronunciation{1, std::move(phones)}}, Origin::Correction, {}, {}});
            return {};
          },
          error);
  for (Entry& entry : named) {
    insertEntry(lexicon.entries, std::move(entry));
  }
  return read;
}

// given_names.txt: the names that are also ordinary words, each a word of the lexicon.
bool readGivenNames(const BuildSources&, Lexicon& lexicon, std::string& error) {
  const DataFile* file = requireDataFile(lexicon.dataFiles, "given_names.txt", error);
  return file &&
         forEachDataLine(
             *file,
             [&](const DataLine& line) -> std::string {
               const std::string_view name = line.fields[0];
               if (line.fields.size() != 1 || name.front() < 'A' || name.front() > 'Z') {
                 return "expected one capitalised name, not \"" + std::string(line.text) + "\"";
               }
               const std::string lower = toLowerCase(std::string(name));
               if (findEntry(lexicon.entries, lower) == nullptr) {
                 return "\"" + lower + "\" is not in the dictionary";
               }
               if (!lexicon.givenNames.insert(lower).second) {
                 return "\"" + lower + "\" is listed twice";
               }
               if (lexicon.listedNameUse.contains(lower)) {
                 return "\"" + lower + "\" has its rule in name_use.txt";
               }
               return {};
             },
             error);
}

using Source = bool (*)(const BuildSources&, Lexicon&, std::string& error);

// The sources in the order they are merged. No source replaces an entry an earlier one made, so
// the order is also the precedence: the dictionary, the curated lists, the rules, espeak-ng. A new
// source is a function of this shape and a line here.
constexpr Source kSources[] = {
    readDataFiles,       // the curated lists, which the sources after this one read
    readDictionary,      // CMUdict, keyed as the program looks words up
    readWordLists,       // wamerican and wbritish: names apart from common words
    readCorrections,     // corrections.txt: the dictionary's slips, first readings put right
    readInitialisms,     // initialisms.txt: GPL, HTTPS, WWW
    readGeneratedForms,  // the list words a rule makes from an entry: cats, knoweth, colour
    readNameUse,         // name_use.txt: titles are names, months and days common; Levites
    readEspeakNames,     // the names of wamerican-huge the dictionary lacks
    readGivenNames,      // given_names.txt: Bill, Rose, Grace
};

}  // namespace

bool loadLexicon(const BuildSources& sources, Lexicon& lexicon, std::string& error) {
  return std::all_of(std::begin(kSources), std::end(kSources),
                     [&](Source read) { return read(sources, lexicon, error); });
}

NameUse nameUseOf(const Lexicon& lexicon, std::string_view word) {
  for (std::string_view ending : {"", "'s", "s'", "s"}) {
    if (word.size() > ending.size() && word.ends_with(ending)) {
      const auto listed = lexicon.listedNameUse.find(word.substr(0, word.size() - ending.size()));
      if (listed != lexicon.listedNameUse.end()) {
        return listed->second;
      }
    }
  }
  return lexicon.words.nameUseOf(word, lexicon.givenNames.contains(word));
}

const Entry& readingEntryOf(const Lexicon& lexicon, const Entry& entry) {
  const auto readAs = lexicon.readAs.find(entry.word);
  const Entry* word =
      readAs == lexicon.readAs.end() ? nullptr : findEntry(lexicon.entries, readAs->second);
  return word != nullptr ? *word : entry;
}

}  // namespace zrv::words_tool

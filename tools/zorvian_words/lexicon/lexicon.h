#pragma once

// The first stage: every source read into one lexicon of entries, in one fixed order.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/data_files.h"
#include "lexicon/entry.h"
#include "lexicon/word_list.h"

#ifndef ZRV_CMU_DICTIONARY
#define ZRV_CMU_DICTIONARY "cmu-pronouncing-dictionary/index.js"
#endif

namespace zrv::words_tool {

/// Where the words data comes from.
struct BuildSources {
  /// CMUdict 0.7b with stress digits, as npm's cmu-pronouncing-dictionary ships it.
  std::filesystem::path dictionary = ZRV_CMU_DICTIONARY;
  /// The word lists that tell names from common words and the forms to generate: wamerican and
  /// wbritish (American first, then British spellings).
  std::vector<std::filesystem::path> wordLists = {"/usr/share/dict/american-english",
                                                  "/usr/share/dict/british-english"};
  /// Festival's letter-to-sound rules, for the list words that no rule derives from an entry. Off
  /// by default: on dictionary words they were not trained on they get only half the phonemes
  /// right.
  std::optional<std::filesystem::path> letterToSoundRules;
  /// A names list (wamerican-huge) whose capitalised-only names the dictionary lacks take
  /// espeak-ng's pronunciation (Joab, Hezekiah): some 22,000 names, about ten seconds of the
  /// build on two cores.
  std::optional<std::filesystem::path> espeakNames =
      std::filesystem::path("/usr/share/dict/american-english-huge");
  /// A larger word list (wamerican-huge) whose lower-case words the standard lists lack get a
  /// form where the inflections, the prefixes re-, sub-, non-, the agentive -or or -ability derive
  /// them from an entry (relicensing, sublicenses, licensors, merchantability).
  std::optional<std::filesystem::path> largeWordList =
      std::filesystem::path("/usr/share/dict/american-english-huge");
  /// A folder whose data files replace the built-in ones of the same name.
  std::optional<std::filesystem::path> dataFolder;
};

/// The words the database will hold, and what the word lists say of them.
struct Lexicon {
  std::vector<Entry> entries;  // sorted by word, keyed as the program looks words up
  WordList words;              // the word lists: names apart from common words
  std::set<std::string, std::less<>> givenNames;  // given_names.txt, lower case
  /// name_use.txt, lower case: the titles (name rows only) and the months and days (common rows
  /// only), whatever the word lists say.
  std::map<std::string, NameUse, std::less<>> listedNameUse;
  /// name_use.txt, lower case: each abbreviated title and the word it is read as (dr: doctor).
  std::map<std::string, std::string, std::less<>> readAs;
  std::vector<DataFile> dataFiles;     // the curated lists: built in, or from the data folder
  std::size_t dictionaryEntries = 0;   // as read
  std::size_t unreachableEntries = 0;  // with digits, periods or hyphens: never looked up
  std::size_t generatedForms = 0;
};

/// Reads every source of `sources` into `lexicon`, in the order the sources are merged (see
/// lexicon.cpp). Returns false with `error` naming the file (and line) at fault.
bool loadLexicon(const BuildSources& sources, Lexicon& lexicon, std::string& error);

/// How a word's rows are split between common and name rows: name_use.txt's rule for a listed word
/// and its possessive and plural (Mr, Monday's, Mondays), else the word lists' verdict, with the
/// given names that are also words (Bill, Rose) getting both.
NameUse nameUseOf(const Lexicon& lexicon, std::string_view word);

/// The entry whose readings and letters make `entry`'s rows: the word an abbreviated title is read
/// as (doctor for dr), where the lexicon has it; else `entry` itself.
const Entry& readingEntryOf(const Lexicon& lexicon, const Entry& entry);

}  // namespace zrv::words_tool

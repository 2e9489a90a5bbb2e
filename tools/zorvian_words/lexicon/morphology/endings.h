#pragma once

// How an ending sounds after a base and how it is spelled after it: the morphophonology that every
// rule of the form generator shares.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/phonemes.h"

namespace zrv::words_tool::morphology {

bool lastPhoneIn(const Phones& p, std::initializer_list<Phoneme> set);

Phones withEnding(Phones p, std::initializer_list<Phone> ending);
Phones withEnding(Phones p, const Phones& ending);

/// `phones` with the -s of plurals, third persons and possessives: /ɪz/ after a sibilant, /s/
/// after another voiceless consonant, /z/ elsewhere.
Phones withS(const Phones& phones);

/// -ed: /ɪd/ after t and d, /t/ after another voiceless consonant, /d/ elsewhere.
Phones withEd(const Phones& p);

/// A vowel suffix after a base: the base's syllabic l drops its schwa when its e goes (bottle,
/// bottling).
Phones withVowelSuffix(std::string_view b, Phones p, std::initializer_list<Phone> ending);

/// cle, ble, tle: the final syllable is a syllabic l.
bool endsInSyllabicL(std::string_view b, const Phones& p);

bool isVowelLetter(char c);
bool endsWith(std::string_view text, std::string_view end);
bool endsInConsonantY(std::string_view b);

/// The spellings of a base with a suffix that starts with a vowel, for the suffixes that keep a
/// final e's work to the suffix: -ed (hoped), -er (later), -est (latest), -eth (maketh).
/// `eSuffix` is the suffix after a final e ("d", "r", "st", "th"); `full` the suffix itself.
std::vector<std::string> vowelSuffixSpellings(std::string_view b, const Phones& p,
                                              std::string_view eSuffix, std::string_view full);

/// The spellings of a base with -ing (hoping, stopping, visiting, dying, seeing).
std::vector<std::string> ingSpellings(std::string_view b, const Phones& p);

/// The spellings of a base with -s (cats, boxes, quizzes, cities, wolves, knives).
std::vector<std::string> sSpellings(std::string_view b);

/// Adds `s` to `list` unless it is there already.
void addUnique(std::vector<std::string>& list, std::string s);

bool contains(const std::vector<std::string>& list, std::string_view s);

}  // namespace zrv::words_tool::morphology

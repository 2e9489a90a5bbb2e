#include "lexicon/morphology/endings.h"

#include <algorithm>

namespace zrv::words_tool::morphology {

using P = Phoneme;

namespace {

/// The stress of the last vowel, or 1 for a word of one vowel or none: doubling the final
/// consonant letter follows a stressed last syllable.
int lastSyllableStress(const Phones& p) {
  int vowels = 0;
  int last = 1;
  for (const Phone& phone : p) {
    if (isVowel(phone)) {
      ++vowels;
      last = phone.stress;
    }
  }
  return vowels <= 1 ? 1 : last;
}

enum class Doubling { kNever, kOptional, kRequired };

/// Whether a vowel suffix doubles the final consonant letter (stop, stopped; begin, beginning;
/// but visit, visited), from the spelling and the stress of the last syllable.
Doubling doubling(std::string_view b, const Phones& p) {
  const std::size_t n = b.size();
  if (n < 2 || std::string_view("bdgklmnprtvz").find(b[n - 1]) == std::string_view::npos ||
      !isVowelLetter(b[n - 2])) {
    return Doubling::kNever;
  }
  // One vowel letter before the consonant; the u of qu is a consonant (quit, quitting).
  if (n >= 3 && isVowelLetter(b[n - 3]) && !(b[n - 3] == 'u' && n >= 4 && b[n - 4] == 'q')) {
    return Doubling::kNever;
  }
  switch (lastSyllableStress(p)) {
    case 1:
      return Doubling::kRequired;
    case 2:
      return Doubling::kOptional;
    default:
      return Doubling::kNever;
  }
}

}  // namespace

bool lastPhoneIn(const Phones& p, std::initializer_list<Phoneme> set) {
  return !p.empty() && std::find(set.begin(), set.end(), p.back().phoneme) != set.end();
}

Phones withEnding(Phones p, std::initializer_list<Phone> ending) {
  p.insert(p.end(), ending.begin(), ending.end());
  return p;
}

Phones withEnding(Phones p, const Phones& ending) {
  p.insert(p.end(), ending.begin(), ending.end());
  return p;
}

/// -ed: /ɪd/ after t and d, /t/ after another voiceless consonant, /d/ elsewhere.
Phones withEd(const Phones& p) {
  if (lastPhoneIn(p, {P::T, P::D})) {
    return withEnding(p, {{P::IH, 0}, {P::D}});
  }
  if (lastPhoneIn(p, {P::P, P::K, P::F, P::TH, P::S, P::SH, P::CH})) {
    return withEnding(p, {{P::T}});
  }
  return withEnding(p, {{P::D}});
}

bool isVowelLetter(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool endsInConsonantY(std::string_view b) {
  return b.size() >= 2 && b.back() == 'y' && !isVowelLetter(b[b.size() - 2]);
}

/// cle, ble, tle: the final syllable is a syllabic l that loses its vowel before a vowel suffix
/// (bottle, bottling).
bool endsInSyllabicL(std::string_view b, const Phones& p) {
  return endsWith(b, "le") && b.size() >= 3 && !isVowelLetter(b[b.size() - 3]) && p.size() >= 2 &&
         p.back() == Phone{P::L} && p[p.size() - 2] == Phone{P::AH, 0};
}

/// A vowel suffix after a base: the base's syllabic l drops its schwa when its e goes.
Phones withVowelSuffix(std::string_view b, Phones p, std::initializer_list<Phone> ending) {
  if (endsInSyllabicL(b, p)) {
    p.erase(p.end() - 2);
  }
  return withEnding(std::move(p), ending);
}

/// The spellings of a base with a suffix that starts with a vowel, for the suffixes that keep a
/// final e's work to the suffix: -ed (hoped), -er (later), -est (latest), -eth (maketh).
/// `eSuffix` is the suffix after a final e ("d", "r", "st", "th"); `full` the suffix itself.
std::vector<std::string> vowelSuffixSpellings(std::string_view b, const Phones& p,
                                              std::string_view eSuffix, std::string_view full) {
  std::vector<std::string> out;
  std::string base(b);
  if (b.back() == 'e') {
    addUnique(out, base + std::string(eSuffix));
    return out;
  }
  if (endsInConsonantY(b)) {
    addUnique(out, base.substr(0, base.size() - 1) + "i" + std::string(full));
    return out;
  }
  if (b.size() >= 2 && b.back() == 'c' && isVowelLetter(b[b.size() - 2])) {
    addUnique(out, base + "k" + std::string(full));  // panicked, trafficking
  }
  const Doubling d = doubling(b, p);
  if (d != Doubling::kNever) {
    addUnique(out, base + b.back() + std::string(full));
  }
  if (d != Doubling::kRequired) {
    addUnique(out, base + std::string(full));
  }
  return out;
}

std::vector<std::string> ingSpellings(std::string_view b, const Phones& p) {
  std::vector<std::string> out;
  std::string base(b);
  if (endsWith(b, "ie")) {
    addUnique(out, base.substr(0, base.size() - 2) + "ying");  // dying
    return out;
  }
  if (b.back() == 'e') {
    if (!endsWith(b, "ee") && !endsWith(b, "oe") && !endsWith(b, "ye") && b.size() > 2) {
      addUnique(out, base.substr(0, base.size() - 1) + "ing");
    }
    addUnique(out, base + "ing");  // seeing, hoeing; ageing, singeing keep the e
    return out;
  }
  if (b.size() >= 2 && b.back() == 'c' && isVowelLetter(b[b.size() - 2])) {
    addUnique(out, base + "king");
  }
  const Doubling d = doubling(b, p);
  if (d != Doubling::kNever) {
    addUnique(out, base + b.back() + "ing");
  }
  if (d != Doubling::kRequired) {
    addUnique(out, base + "ing");
  }
  return out;
}

std::vector<std::string> sSpellings(std::string_view b) {
  std::vector<std::string> out;
  std::string base(b);
  addUnique(out, base + "s");
  const char last = b.back();
  if (last == 's' || last == 'x' || last == 'z' || last == 'o' || endsWith(b, "ch") ||
      endsWith(b, "sh")) {
    addUnique(out, base + "es");
  }
  if ((last == 's' || last == 'z') && b.size() >= 2 && isVowelLetter(b[b.size() - 2])) {
    addUnique(out, base + last + "es");  // quizzes
  }
  if (endsInConsonantY(b)) {
    addUnique(out, base.substr(0, base.size() - 1) + "ies");
  }
  if (last == 'f') {
    addUnique(out, base.substr(0, base.size() - 1) + "ves");  // wolves
  }
  if (endsWith(b, "fe")) {
    addUnique(out, base.substr(0, base.size() - 2) + "ves");  // knives
  }
  return out;
}

void addUnique(std::vector<std::string>& list, std::string s) {
  if (std::find(list.begin(), list.end(), s) == list.end()) {
    list.push_back(std::move(s));
  }
}

bool contains(const std::vector<std::string>& list, std::string_view s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

Phones withS(const Phones& p) {
  if (lastPhoneIn(p, {P::S, P::Z, P::SH, P::ZH, P::CH, P::JH})) {
    return withEnding(p, {{P::IH, 0}, {P::Z}});
  }
  if (lastPhoneIn(p, {P::P, P::T, P::K, P::F, P::TH})) {
    return withEnding(p, {{P::S}});
  }
  return withEnding(p, {{P::Z}});
}

}  // namespace zrv::words_tool::morphology

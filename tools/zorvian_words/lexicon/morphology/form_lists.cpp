/*
 * Checks and loads the curated lists line by line: each parser gives forEachDataLine a lambda that
 * returns an empty string for an accepted line or an error message, and stores accepted entries in
 * the shared FormLists. Archaic lines are read in file order, so a form used as another line's
 * base must come earlier.
 */
#include "lexicon/morphology/form_lists.h"

#include <optional>

#include "lexicon/morphology.h"

namespace zrv::words_tool::morphology {
namespace {

std::string checkWord(std::string_view word) {
  // A word is refused when lookupKey would change it or when it holds an apostrophe.
  if (lookupKey(word) != word || word.find('\'') != std::string_view::npos) {
    return "\"" + std::string(word) + "\" is not a lower-case word of letters";
  }
  return {};
}

std::string checkBase(const std::vector<Entry>& dictionary, const std::string& base) {
  if (findEntry(dictionary, base) == nullptr) {
    return "the base \"" + base + "\" is not in the dictionary";
  }
  return {};
}

/// A base of the archaic list: a dictionary word, a form of an earlier line, or "-" for a word of
/// its own (verily, smote).
std::string checkArchaicBase(const std::vector<Entry>& dictionary, const FormLists& files,
                             const std::string& base) {
  // A base counts if it is "-" or an archaic form already stored, which is checked before the
  // dictionary. A form from a later line does not count yet.
  if (base == "-" || files.archaicForms.count(base) != 0) {
    return {};
  }
  return checkBase(dictionary, base);
}

}  // namespace

bool parseArchaicForms(const DataFile& data, const std::vector<Entry>& dictionary, FormLists& files,
                       std::string& error) {
  return forEachDataLine(
      data,
      [&](const DataLine& line) -> std::string {
        const std::vector<std::string> f(line.fields.begin(), line.fields.end());
        // One field names an irregular verb. Its base rules are the archaic ones, so it may be a
        // form from an earlier line, and a repeat is an error.
        if (f.size() == 1) {
          if (f[0] == "-") {
            return "a verb line names a word";
          }
          if (std::string error = checkArchaicBase(dictionary, files, f[0]); !error.empty()) {
            return error;
          }
          if (!files.irregularVerbs.insert(f[0]).second) {
            return "the verb \"" + f[0] + "\" is listed twice";
          }
          return {};
        }
        if (f.size() == 2) {
          return "expected a form, its base and its pronunciation, or a verb alone";
        }
        if (std::string error = checkWord(f[0]); !error.empty()) {
          return error;
        }
        if (std::string error = checkArchaicBase(dictionary, files, f[1]); !error.empty()) {
          return error;
        }
        Phones phones;
        for (std::size_t i = 2; i < f.size(); ++i) {
          const std::optional<Phone> phone = phoneFromArpabet(f[i]);
          if (!phone) {
            return "\"" + f[i] + "\" is not an ARPAbet phoneme with its stress digit";
          }
          phones.push_back(*phone);
        }
        // On a repeated form, emplace leaves the first entry in place, and the repeat fails the
        // line.
        if (!files.archaicForms.emplace(f[0], IrregularForm{f[1], std::move(phones)}).second) {
          return "the form \"" + f[0] + "\" is listed twice";
        }
        return {};
      },
      error);
}

bool parseBritishSpellings(const DataFile& data, const std::vector<Entry>& dictionary,
                           FormLists& files, std::string& error) {
  return forEachDataLine(
      data,
      [&](const DataLine& line) -> std::string {
        const std::vector<std::string> f(line.fields.begin(), line.fields.end());
        if (f.size() != 2) {
          return "expected a British spelling and its American spelling";
        }
        if (std::string error = checkWord(f[0]); !error.empty()) {
          return error;
        }
        if (std::string error = checkBase(dictionary, f[1]); !error.empty()) {
          return error;
        }
        // Only the British spelling must be unique; several British spellings may map to one
        // American word.
        if (!files.britishSpellings.emplace(f[0], f[1]).second) {
          return "the British spelling \"" + f[0] + "\" is listed twice";
        }
        return {};
      },
      error);
}

}  // namespace zrv::words_tool::morphology

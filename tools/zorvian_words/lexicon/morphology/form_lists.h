#pragma once

// The form generator's curated lists: archaic_forms.txt (irregular archaic forms, words of their
// own, irregular verbs) and british_spellings.txt (British spellings no rule derives).

#include <map>
#include <set>
#include <string>
#include <vector>

#include "lexicon/data_files.h"
#include "lexicon/entry.h"

namespace zrv::words_tool::morphology {

struct IrregularForm {
  std::string base;  // a dictionary word, an earlier form, or "-" for a word of its own
  Phones phones;
};

struct FormLists {
  std::map<std::string, IrregularForm> archaicForms;
  std::set<std::string> irregularVerbs;
  std::map<std::string, std::string> britishSpellings;  // British -> American
};

/// Reads archaic_forms.txt: "form base PHONEMES..." or a verb alone. Returns false with `error`
/// naming the file and line for a malformed line, a base `dictionary` lacks or a form listed twice.
bool parseArchaicForms(const DataFile& data, const std::vector<Entry>& dictionary, FormLists& lists,
                       std::string& error);

/// Reads british_spellings.txt: "british american", the American word one of `dictionary`.
bool parseBritishSpellings(const DataFile& data, const std::vector<Entry>& dictionary,
                           FormLists& lists, std::string& error);

}  // namespace zrv::words_tool::morphology

#pragma once

// The texts a report reads, as the program reads them: the lookup keys of their words.

#include <string>
#include <vector>

#include "rows/build_inputs.h"

namespace zrv::words_tool {

/// The lookup keys of a text's words as the program makes them: runs of letters and apostrophes
/// (typographic apostrophes folded), one apostrophe off each edge, lower-cased. A word that runs
/// straight into a digit is a verse label ("Ge1:1") and left out when `skipVerseLabels`.
std::vector<std::string> lookupKeysOf(const std::string& text, bool skipVerseLabels);

/// A text named on the command line, read into its keys.
struct ReportText {
  std::string name;
  std::vector<std::string> keys;
};

/// The ordinary words of the texts: the word lists' lower-case entries that the lexicon has and
/// the texts use, sorted.
std::vector<std::string> ordinaryWords(const BuildInputs& inputs,
                                       const std::vector<ReportText>& texts);

}  // namespace zrv::words_tool

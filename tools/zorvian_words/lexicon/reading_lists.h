#pragma once

// Data files of readings: one word a line with the reading it is to have, either the number of one
// of the dictionary's own readings ("every = 2") or phones ("doth : D AH1 TH"). corrections.txt
// puts its readings first in their entries; british_forms.txt gives the British-type forms.

#include <map>
#include <string>
#include <vector>

#include "lexicon/data_files.h"
#include "lexicon/entry.h"

namespace zrv::words_tool {

/// Reads a file of readings, "word = N" (the entry's reading N) or "word : PHONEMES", into
/// `readings`. Returns false, with `error` naming the file and line, for a malformed line, a word
/// `entries` lacks, a word listed twice or a reading the entry lacks.
bool parseReadingList(const DataFile& file, const std::vector<Entry>& entries,
                      std::map<std::string, Phones, std::less<>>& readings, std::string& error);

/// Puts the readings of corrections.txt first in their words' entries, where the dictionary's
/// first reading is a rarer variant ("every" in three syllables) or a slip ("doth" with THOUGHT);
/// such an entry's origin becomes Correction.
bool applyCorrections(const std::vector<DataFile>& files, std::vector<Entry>& entries,
                      std::string& error);

}  // namespace zrv::words_tool

#pragma once

// Which readings of an entry get rows: the heteronyms' listed readings, or one base reading; and
// the British-type form of each, for the accents of Britain, Ireland and the southern hemisphere.

#include <string>
#include <vector>

#include "rows/build_inputs.h"

namespace zrv::words_tool {

/// A word's readings as the rows use them: the American ones (the dictionary's base reading, or
/// the curated heteronym readings) and their British-type counterparts.
struct WordReadings {
  std::vector<Phones> american;
  std::vector<Phones> british;
  std::vector<bool> britishIsCurated;  // a form of british_forms.txt, or its inflection
};

/// The readings of `entry`: the heteronym list's, or the base reading (the dictionary's first,
/// or the variant that only differs from it by keeping THOUGHT where the first has LOT:
/// "caught", "coffee"), each with what the dictionary writes as speech against the spelling put
/// right (thirty's d); and the British-type form of each. Returns false with `error` when the
/// heteronym list names a reading the entry lacks.
bool chooseReadings(const BuildInputs& inputs, const Entry& entry, WordReadings& readings,
                    std::string& error);

}  // namespace zrv::words_tool

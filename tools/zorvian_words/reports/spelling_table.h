#pragma once

// A text's words as every accent spells them, a line per accent and word, so that a changed rule
// shows as the lines it changes.

#include <ostream>
#include <vector>

#include "reports/texts.h"

namespace zrv::words_tool {

/// Prints a markdown table with a row per accent and distinct word of the texts (in the order the
/// texts first use them): its candidates as the database gets them, most common first, "-" when
/// the lexicon lacks the word.
void printSpellingTable(const BuildInputs& inputs, const std::vector<ReportText>& texts,
                        std::ostream& out);

}  // namespace zrv::words_tool

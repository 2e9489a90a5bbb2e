#pragma once

// How often a text would stop the program for a question: the tokens whose word has more than one
// distinct candidate in an accent's table, with names transliterated (name rows are candidates
// too), and the words that ask them.

#include <ostream>
#include <vector>

#include "reports/texts.h"
#include "words/accent_catalog.h"

namespace zrv::words_tool {

/// Per text: its word tokens, how many of them would get a question in `accent` with names
/// transliterated, the questions per 1,000 words, and every word that asks, with its count
/// (commonest first).
void printQuestions(const BuildInputs& inputs, const std::vector<ReportText>& texts,
                    const AccentTable& accent, std::ostream& out);

}  // namespace zrv::words_tool

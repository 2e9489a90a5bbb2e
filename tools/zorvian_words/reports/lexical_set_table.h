#pragma once

// Wells' keywords as each accent writes them: the accents' vowels side by side.

#include <ostream>

#include "rows/build_inputs.h"

namespace zrv::words_tool {

/// Prints a markdown table of Wells' keywords and a few markers as each accent writes them, "-"
/// where the lexicon lacks the word.
void printLexicalSetTable(const BuildInputs& inputs, std::ostream& out);

}  // namespace zrv::words_tool

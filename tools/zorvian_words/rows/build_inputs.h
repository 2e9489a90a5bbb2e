#pragma once

// Everything the rows are made from, read and checked before a row is written: the lexicon, the
// lists the base reading asks, and the heteronyms.

#include <string>

#include "base/base_lists.h"
#include "lexicon/lexicon.h"
#include "rows/function_words.h"
#include "rows/heteronyms.h"

namespace zrv::words_tool {

struct BuildInputs {
  Lexicon lexicon;
  BaseLists lists;
  HeteronymList heteronyms;
  FunctionWords functionWords;
};

/// Reads and checks every source: the lexicon, then the base lists, the heteronyms and the
/// function words from its
/// data files, every listed reading checked against its entry. Returns false with `error` naming
/// the file (and line) at fault.
bool loadBuildInputs(const BuildSources& sources, BuildInputs& inputs, std::string& error);

}  // namespace zrv::words_tool

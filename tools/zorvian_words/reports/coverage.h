#pragma once

// How much of a text the tables know.

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "reports/texts.h"

namespace zrv::words_tool {

/// How many of a text's word tokens the lexicon (generated forms included) knows.
struct Coverage {
  std::size_t tokens = 0;
  std::size_t known = 0;
  std::map<std::string, std::size_t> missing;
};

Coverage coverageOf(const BuildInputs& inputs, const std::vector<std::string>& keys);

/// Per text: the share of its tokens known, and the 40 commonest words missing.
void printCoverage(const BuildInputs& inputs, const std::vector<ReportText>& texts,
                   std::ostream& out);

}  // namespace zrv::words_tool

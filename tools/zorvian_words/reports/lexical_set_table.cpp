/*
 * Prints a markdown table with one row per accent in accentCatalog and one column per keyword;
 * each cell is the first spelling spellingsIn gives for that keyword in that accent.
 */
#include "reports/lexical_set_table.h"

#include <string>
#include <vector>

#include "rows/word_rows.h"
#include "words/accent_catalog.h"

namespace zrv::words_tool {

void printLexicalSetTable(const BuildInputs& inputs, std::ostream& out) {
  // The header and separator rows are both built from this list, so adding a keyword adds a
  // matching column.
  static const std::vector<std::string> keywords = {
      "kit",    "dress",  "trap",  "lot",     "strut", "foot",  "bath",  "cloth",  "nurse",
      "fleece", "face",   "palm",  "thought", "goat",  "goose", "price", "choice", "mouth",
      "near",   "square", "start", "north",   "force", "cure",  "happy", "letter", "comma",
      "tune",   "water",  "three", "right",   "house", "vary",  "marry", "merry",  "orange"};
  out << "| Accent |";
  for (const std::string& word : keywords) {
    out << " " << word << " |";
  }
  out << "\n|---|";
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    out << "---|";
  }
  out << "\n";
  for (const AccentTable& accent : accentCatalog) {
    out << "| " << accent.label << " |";
    for (const std::string& word : keywords) {
      const std::vector<std::string> spellings = spellingsIn(inputs, word, accent);
      // A keyword with no spellings prints "-", and when there are several only the first is
      // shown.
      out << " " << (spellings.empty() ? "-" : spellings.front()) << " |";
    }
    out << "\n";
  }
  out.flush();
}

}  // namespace zrv::words_tool

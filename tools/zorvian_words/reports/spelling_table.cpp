/*
 * Prints one markdown row for each accent in accentCatalog and each distinct key of the texts. The
 * keys are gathered first, in the order of their first use, and each accent's spellings of a word
 * are joined with " / ".
 */
#include "reports/spelling_table.h"

#include <set>
#include <string>

#include "rows/word_rows.h"
#include "words/accent_catalog.h"

namespace zrv::words_tool {

void printSpellingTable(const BuildInputs& inputs, const std::vector<ReportText>& texts,
                        std::ostream& out) {
  std::vector<std::string> words;
  std::set<std::string> seen;
  for (const ReportText& text : texts) {
    for (const std::string& key : text.keys) {
      // insert reports true only the first time a key is seen, so words keeps first-use order with
      // no duplicates.
      if (seen.insert(key).second) {
        words.push_back(key);
      }
    }
  }
  out << "| No. | Accent | Word | Zorvian |\n|---|---|---|---|\n";
  for (const AccentTable& accent : accentCatalog) {
    for (const std::string& word : words) {
      out << "| " << accent.number << " | " << accent.label << " | " << word << " | ";
      const std::vector<std::string> spellings = spellingsIn(inputs, word, accent);
      for (std::size_t s = 0; s < spellings.size(); ++s) {
        out << (s ? " / " : "") << spellings[s];
      }
      // With no spellings the row ends "| word | - |". Otherwise the joined spellings are closed
      // with " |".
      out << (spellings.empty() ? "- |\n" : " |\n");
    }
  }
  out.flush();
}

}  // namespace zrv::words_tool

#include "rows/word_rows.h"

#include <algorithm>

#include "accents/profile.h"
#include "rows/readings.h"

namespace zrv::words_tool {

bool prepareWord(const BuildInputs& inputs, const Entry& listed, PreparedWord& word,
                 std::string& error) {
  // An abbreviated title takes the readings and the letters of its word: the o of "doctor" is
  // what gives Dr its LOT in Britain.
  const Entry& entry = readingEntryOf(inputs.lexicon, listed);
  WordReadings readings;
  if (!chooseReadings(inputs, entry, readings, error)) {
    return false;
  }
  word.american.clear();
  word.british.clear();
  for (const Phones& reading : readings.american) {
    word.american.push_back(baseOf(entry.word, reading, BaseKind::American, inputs.lists));
  }
  for (std::size_t i = 0; i < readings.british.size(); ++i) {
    word.british.push_back(baseOf(entry.word, readings.british[i], BaseKind::British, inputs.lists,
                                  readings.britishIsCurated[i]));
  }
  word.nameUse = nameUseOf(inputs.lexicon, listed.word);
  return true;
}

void rowsInAccent(const PreparedWord& word, const AccentProfile& accent,
                  std::vector<WordRow>& rows) {
  rows.clear();
  std::vector<std::string> spellings;
  for (const BaseWord& reading : word.basesFor(accent)) {
    std::string spelling = spell(realise(reading, accent), accent);
    // Two readings that an accent says alike are one candidate there.
    if (!spelling.empty() &&
        std::find(spellings.begin(), spellings.end(), spelling) == spellings.end()) {
      spellings.push_back(std::move(spelling));
    }
  }
  int weight = kFirstWeight;
  for (const std::string& spelling : spellings) {
    if (word.nameUse != NameUse::NameOnly) {
      rows.push_back({spelling, false, weight});
    }
    if (word.nameUse == NameUse::NameOnly) {
      rows.push_back({spelling, true, weight});
    } else if (word.nameUse == NameUse::NameAndCommon) {
      rows.push_back({spelling, true, weight - kNameWeightStep});
    }
    weight -= kVariantWeightStep;
  }
}

std::vector<std::string> spellingsIn(const BuildInputs& inputs, std::string_view word,
                                     const AccentTable& accent) {
  std::vector<std::string> spellings;
  const Entry* entry = findEntry(inputs.lexicon.entries, word);
  PreparedWord prepared;
  std::string error;
  if (entry == nullptr || !prepareWord(inputs, *entry, prepared, error)) {
    return spellings;
  }
  prepared.nameUse = NameUse::Common;
  std::vector<WordRow> rows;
  rowsInAccent(prepared, profileOf(accent), rows);
  for (WordRow& row : rows) {
    spellings.push_back(std::move(row.zorvianWord));
  }
  return spellings;
}

}  // namespace zrv::words_tool

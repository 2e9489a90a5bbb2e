/*
 * Turns a lexicon entry into the rows of each accent table. prepareWord builds the American and
 * British base words from the chosen readings; for a function word it also builds the weak forms
 * and prepares the neighbouring words. readingsIn picks which of these an accent uses, and
 * rowsInAccent spells them, drops repeats and assigns weights and name flags. spellingsIn runs the
 * same path for one word with the names policy set aside.
 */
#include "rows/word_rows.h"

#include <algorithm>

#include "accents/profile.h"
#include "rows/readings.h"

namespace zrv::words_tool {

namespace {

// Neighbours are prepared with `withNeighbours` false, so the recursion stops one level down and
// their own notLike stays empty.
bool prepare(const BuildInputs& inputs, const Entry& listed, PreparedWord& word,
             std::string& error, bool withNeighbours) {
  // An abbreviated title takes the readings and the letters of its word: the o of "doctor" is
  // what gives Dr its LOT in Britain.
  const Entry& entry = readingEntryOf(inputs.lexicon, listed);
  WordReadings readings;
  if (!chooseReadings(inputs, entry, readings, error)) {
    return false;
  }
  // Every field is reset because writeWordsDatabase reuses one PreparedWord for all entries.
  word.american.clear();
  word.british.clear();
  for (const Phones& reading : readings.american) {
    word.american.push_back(baseOf(entry.word, reading, BaseKind::American, inputs.lists));
  }
  for (std::size_t i = 0; i < readings.british.size(); ++i) {
    word.british.push_back(baseOf(entry.word, readings.british[i], BaseKind::British, inputs.lists,
                                  readings.britishIsCurated[i]));
  }
  // Name use follows the listed word, not the entry that lends its readings.
  word.nameUse = nameUseOf(inputs.lexicon, listed.word);
  word.weak.clear();
  word.weakWithH.clear();
  word.notLike.clear();
  const FunctionWord* function = inputs.functionWords.find(listed.word);
  if (function == nullptr) {
    return true;
  }
  for (std::vector<BaseWord>* bases : {&word.american, &word.british}) {
    for (BaseWord& base : *bases) {
      base.functionWord = true;
    }
  }
  // Index 0 holds the American weak form and index 1 the British, matching `kind` in readingsIn;
  // weakWithH is the same form with its h kept.
  for (const BaseKind kind : {BaseKind::American, BaseKind::British}) {
    word.weak.push_back(baseOf(entry.word, function->weak, kind, inputs.lists));
    word.weak.back().functionWord = true;
    word.weak.back().hDroppable = function->hDroppable;
    word.weakWithH.push_back(word.weak.back());
    word.weakWithH.back().hDroppable = false;
  }
  if (withNeighbours) {
    for (const std::string& other : function->notLike) {
      word.notLike.emplace_back();
      if (!prepare(inputs, *findEntry(inputs.lexicon.entries, other), word.notLike.back(), error,
                   false)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool prepareWord(const BuildInputs& inputs, const Entry& entry, PreparedWord& word,
                 std::string& error) {
  return prepare(inputs, entry, word, error, true);
}

std::vector<const BaseWord*> readingsIn(const PreparedWord& word, const AccentProfile& accent) {
  std::vector<const BaseWord*> readings;
  const std::vector<BaseWord>& bases = word.basesFor(accent);
  if (word.weak.empty()) {
    for (const BaseWord& base : bases) {
      readings.push_back(&base);
    }
    return readings;
  }
  const std::size_t kind = accent.base == BaseKind::British ? 1 : 0;
  const auto spelledLikeAnother = [&](const BaseWord& form) {
    const std::string spelling = spell(realise(form, accent), accent);
    for (const PreparedWord& other : word.notLike) {
      const std::vector<const BaseWord*> theirs = readingsIn(other, accent);
      if (!theirs.empty() && spell(realise(*theirs.front(), accent), accent) == spelling) {
        return true;
      }
    }
    return false;
  };
  // The h-dropped weak form is tried first, then the one that keeps h; the first one spelled
  // unlike every neighbour's first reading in this accent wins. When both clash, the strong first
  // base is used, or the weak form with h when there is no base.
  for (const BaseWord* form : {&word.weak[kind], &word.weakWithH[kind]}) {
    if (!spelledLikeAnother(*form)) {
      readings.push_back(form);
      return readings;
    }
  }
  readings.push_back(bases.empty() ? &word.weakWithH[kind] : &bases.front());
  return readings;
}

void rowsInAccent(const PreparedWord& word, const AccentProfile& accent,
                  std::vector<WordRow>& rows) {
  rows.clear();
  std::vector<std::string> spellings;
  for (const BaseWord* reading : readingsIn(word, accent)) {
    std::string spelling = spell(realise(*reading, accent), accent);
    // Two readings that an accent says alike are one candidate there.
    if (!spelling.empty() &&
        std::find(spellings.begin(), spellings.end(), spelling) == spellings.end()) {
      spellings.push_back(std::move(spelling));
    }
  }
  // With two spellings s1 and s2 and NameAndCommon, the rows are (s1, common, W), (s1, name, W -
  // kNameWeightStep), (s2, common, W - kVariantWeightStep) and (s2, name, W - kVariantWeightStep -
  // kNameWeightStep). NameOnly keeps just the name rows, at full weight; Common keeps just the
  // common rows.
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
  // An unknown word or a failed preparation gives no spellings, and the error is dropped.
  if (entry == nullptr || !prepareWord(inputs, *entry, prepared, error)) {
    return spellings;
  }
  // Forcing Common gives exactly one row per spelling, in weight order.
  prepared.nameUse = NameUse::Common;
  std::vector<WordRow> rows;
  rowsInAccent(prepared, profileOf(accent), rows);
  for (WordRow& row : rows) {
    spellings.push_back(std::move(row.zorvianWord));
  }
  return spellings;
}

}  // namespace zrv::words_tool

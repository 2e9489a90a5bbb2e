#pragma once

// The one road from an entry to the rows of the 24 accent tables: readings chosen, read into base
// words once, then realised and spelled by each accent. The database writer, the reports and the
// tests all take it, so what they show is what the database holds.

#include <string>
#include <string_view>
#include <vector>

#include "accents/realise.h"
#include "base/lexical_sets.h"
#include "rows/build_inputs.h"
#include "words/accent_catalog.h"

namespace zrv::words_tool {

/// The weight of a word's first candidate; each further distinct reading weighs kVariantWeightStep
/// less, and the name row of a word that is also common weighs kNameWeightStep less than its
/// common row, so the common reading comes first.
inline constexpr int kFirstWeight = 100;
inline constexpr int kVariantWeightStep = 10;
inline constexpr int kNameWeightStep = 5;

/// The version of every row this tool writes.
inline constexpr int kWordVersion = 1;

/// One row of an accent table, without the English word and the version.
struct WordRow {
  std::string zorvianWord;
  bool isName = false;
  int weight = kFirstWeight;
};

/// A word on its way to rows: its readings read into base words of both kinds, once for all 24
/// accents. Points into the entry's word, which must outlive it.
struct PreparedWord {
  std::vector<BaseWord> american;
  std::vector<BaseWord> british;
  NameUse nameUse = NameUse::Common;
  // A function word's weak form in both kinds (none for another word), and the words it must not
  // be spelled like, prepared in turn.
  std::vector<BaseWord> weak;       // American, British
  std::vector<BaseWord> weakWithH;  // the same with its h kept
  std::vector<PreparedWord> notLike;

  /// The base words `accent` reads, most common first.
  const std::vector<BaseWord>& basesFor(const AccentProfile& accent) const {
    return accent.base == BaseKind::British ? british : american;
  }
};

/// The base words `accent` writes the word by, most common first: for a function word its weak
/// form (its h dropped where the accent drops it), or, where that is spelled like one of the words
/// it must not be, the weak form with its h, or else the strong form; for any other word its
/// readings.
std::vector<const BaseWord*> readingsIn(const PreparedWord& word, const AccentProfile& accent);

/// Prepares `entry`, with the readings and letters of the word an abbreviated title is read as
/// (readingEntryOf). Returns false with `error` when the heteronym list names a reading the entry
/// lacks (loadBuildInputs has checked that none does).
bool prepareWord(const BuildInputs& inputs, const Entry& entry, PreparedWord& word,
                 std::string& error);

/// Fills `rows` with the word's rows in one accent: per distinct spelling (the most common reading
/// first) a common row, a name row, or both, after its name use. Never empty.
void rowsInAccent(const PreparedWord& word, const AccentProfile& accent,
                  std::vector<WordRow>& rows);

/// The candidates of `word` in one accent, as the database gets them (most common first, names
/// policy aside); empty when the lexicon lacks the word.
std::vector<std::string> spellingsIn(const BuildInputs& inputs, std::string_view word,
                                     const AccentTable& accent);

}  // namespace zrv::words_tool

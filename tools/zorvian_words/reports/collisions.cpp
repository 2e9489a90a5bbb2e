/*
 * Finds, for each accent, the pairs of lexicon words the accent spells alike although their base
 * units differ, and says why. collisionsIn prepares each word, takes its first reading in the
 * accent, realises and spells it, groups the words by spelling, and hands each pair in a group to
 * explainCollision. explainCollision turns the pair's differing sounds and drops into mergers and
 * marks the pair explained when the accent licenses every one. printCollisionReport runs
 * collisionsIn over every accent in accentCatalog, prints a summary table, then each accent's
 * pairs.
 */
#include "reports/collisions.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <unordered_map>

#include "rows/word_rows.h"
#include "words/accent_catalog.h"

namespace zrv::words_tool {
namespace {

// Only the unit of each segment is kept, so collisionsIn treats two words as the same when their
// units match position by position, whatever else their segments hold.
std::vector<Unit> unitsOf(const BaseWord& word) {
  std::vector<Unit> units;
  units.reserve(word.segments.size());
  for (const Segment& segment : word.segments) {
    units.push_back(segment.unit);
  }
  return units;
}

// One dropped merger per entry in `word.dropped`, keyed by the index of the base segment it
// removed. A multiset keeps a unit dropped twice as two entries, so the symmetric difference in
// explainCollision matches drops one for one.
std::multiset<Merger> dropsOf(const BaseWord& base, const AccentWord& word) {
  std::multiset<Merger> drops;
  for (const auto& [index, why] : word.dropped) {
    drops.insert(Merger::dropped(base.segments[static_cast<std::size_t>(index)].unit));
  }
  return drops;
}

}  // namespace

// Passing the names through a std::set sorts them by byte and keeps each name once, even when two
// reasons share a name; an empty reasons set gives an empty string.
std::string Collision::reasonText() const {
  std::set<std::string> names;
  for (const Merger& reason : reasons) {
    names.insert(reason.name());
  }
  std::string text;
  for (const std::string& name : names) {
    text += (text.empty() ? "" : " ") + name;
  }
  return text;
}

Collision explainCollision(const BaseWord& firstBase, const AccentWord& first,
                           const BaseWord& secondBase, const AccentWord& second,
                           const Mergers& licensed) {
  Collision collision;
  const bool sameSounds =
      first.sounds.size() == second.sounds.size() &&
      std::equal(first.sounds.begin(), first.sounds.end(), second.sounds.begin(),
                 [](const Sounded& a, const Sounded& b) { return a.sound == b.sound; });
  // Different sound sequences that still spell alike are put down to spelling alone; returning
  // here leaves `explained` false whatever the accent licenses.
  if (!sameSounds) {
    collision.reasons.insert(Merger::spelling());
    return collision;
  }
  // The sound sequences have equal length here, so sounds pair up by position, and each pair whose
  // base units differ adds an alike merger of the two units.
  for (std::size_t i = 0; i < first.sounds.size(); ++i) {
    const Unit a = firstBase.segments[static_cast<std::size_t>(first.sounds[i].base)].unit;
    const Unit b = secondBase.segments[static_cast<std::size_t>(second.sounds[i].base)].unit;
    if (a != b) {
      collision.reasons.insert(Merger::alike(a, b));
    }
  }
  // A drop found in one word but not the other is also a reason: if the first word dropped R twice
  // and the second once, the difference holds one drop of R.
  const std::multiset<Merger> dropsA = dropsOf(firstBase, first);
  const std::multiset<Merger> dropsB = dropsOf(secondBase, second);
  std::set_symmetric_difference(dropsA.begin(), dropsA.end(), dropsB.begin(), dropsB.end(),
                                std::inserter(collision.reasons, collision.reasons.end()));
  // With no reasons at all, all_of is true, so such a pair counts as explained.
  collision.explained =
      std::all_of(collision.reasons.begin(), collision.reasons.end(),
                  [&](const Merger& reason) { return licensed.contains(reason); });
  return collision;
}

AccentCollisions collisionsIn(const BuildInputs& inputs, const std::vector<std::string>& words,
                              const AccentProfile& accent) {
  AccentCollisions result;
  const Mergers licensed = licensedMergers(accent);
  // A pointer to the lexicon entry's own word, not a copy, so the entries must outlive this loop;
  // also the first reading, its realisation in the accent, and its units.
  struct Said {
    const std::string* word;
    BaseWord base;
    AccentWord sounds;
    std::vector<Unit> units;
  };
  std::vector<Said> said;
  said.reserve(words.size());
  PreparedWord prepared;
  std::string error;
  for (const std::string& word : words) {
    const Entry* entry = findEntry(inputs.lexicon.entries, word);
    // Words that are missing, fail to prepare or have no reading in the accent are skipped
    // silently and are left out of result.words. The prepare error is not reported.
    if (entry == nullptr || !prepareWord(inputs, *entry, prepared, error)) {
      continue;
    }
    const std::vector<const BaseWord*> readings = readingsIn(prepared, accent);
    if (readings.empty()) {
      continue;
    }
    BaseWord base = *readings.front();
    AccentWord sounds = realise(base, accent);
    std::vector<Unit> units = unitsOf(base);
    said.push_back({&entry->word, std::move(base), std::move(sounds), std::move(units)});
  }
  result.words = said.size();
  // Groups indexes into `said` by spelling. A word listed twice in `words` lands twice in its
  // group, but its units equal themselves, so that pair is skipped.
  std::unordered_map<std::string, std::vector<std::size_t>> bySpelling;
  for (std::size_t i = 0; i < said.size(); ++i) {
    bySpelling[spell(said[i].sounds, accent)].push_back(i);
  }
  std::vector<std::string> spellings;
  for (const auto& [spelling, members] : bySpelling) {
    if (members.size() > 1) {
      spellings.push_back(spelling);
    }
  }
  // unordered_map order is unspecified, so the shared spellings are sorted to give results in the
  // byte order of their spellings.
  std::sort(spellings.begin(), spellings.end());
  for (const std::string& spelling : spellings) {
    const std::vector<std::size_t>& members = bySpelling[spelling];
    // Each unordered pair in a group is visited once: a group of three gives (0,1), (0,2) and
    // (1,2).
    for (std::size_t x = 0; x < members.size(); ++x) {
      for (std::size_t y = x + 1; y < members.size(); ++y) {
        const Said& a = said[members[x]];
        const Said& b = said[members[y]];
        if (a.units == b.units) {
          continue;
        }
        Collision collision = explainCollision(a.base, a.sounds, b.base, b.sounds, licensed);
        collision.first = *a.word;
        collision.second = *b.word;
        collision.spelling = spelling;
        if (collision.explained) {
          // Only explained pairs are tallied by their reason text; unexplained ones are just
          // listed.
          ++result.pairsByReason[collision.reasonText()];
          result.explained.push_back(std::move(collision));
        } else {
          result.unexplained.push_back(std::move(collision));
        }
      }
    }
  }
  return result;
}

std::size_t printCollisionReport(const BuildInputs& inputs, const std::vector<std::string>& words,
                                 std::size_t listLimit, std::ostream& out) {
  std::size_t unexplained = 0;
  // The summary table comes first, so every accent is computed and kept in `all` before any
  // details are printed.
  out << "| No. | Accent | Words | Pairs spelled alike, explained | Unexplained |\n"
         "|---|---|---|---|---|\n";
  std::vector<std::pair<const AccentTable*, AccentCollisions>> all;
  for (const AccentTable& accent : accentCatalog) {
    AccentCollisions found = collisionsIn(inputs, words, profileOf(accent));
    out << "| " << accent.number << " | " << accent.label << " | " << found.words << " | "
        << found.explained.size() << " | " << found.unexplained.size() << " |\n";
    unexplained += found.unexplained.size();
    all.emplace_back(&accent, std::move(found));
  }
  const auto printPair = [&](std::string_view kind, const Collision& collision) {
    out << "  " << kind << ": " << collision.first << " = " << collision.second << " ("
        << collision.spelling << "): " << collision.reasonText() << "\n";
  };
  for (const auto& [accent, found] : all) {
    out << "\n## " << accent->label << "\n";
    std::vector<std::pair<std::size_t, std::string>> reasons;
    for (const auto& [reason, count] : found.pairsByReason) {
      reasons.emplace_back(count, reason);
    }
    // The reverse sort orders by count, largest first, with ties in descending reason text; at
    // most eight reasons are printed.
    std::sort(reasons.rbegin(), reasons.rend());
    out << "Explained, by merger:";
    for (std::size_t r = 0; r < reasons.size() && r < 8; ++r) {
      out << (r ? ", " : " ") << reasons[r].second << " " << reasons[r].first;
    }
    out << "\n";
    // Unexplained pairs are capped at listLimit, while every explained pair is printed.
    for (std::size_t c = 0; c < found.unexplained.size() && c < listLimit; ++c) {
      printPair("unexplained", found.unexplained[c]);
    }
    for (const Collision& collision : found.explained) {
      printPair("explained", collision);
    }
  }
  out.flush();
  return unexplained;
}

}  // namespace zrv::words_tool

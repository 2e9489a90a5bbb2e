/*
 * Decides whether a word is, or is formed from, a word on one of the curated lists, then answers
 * the lexical-set questions from those matches. A listed stem matches inside a word when what
 * stands before it is empty, a listed prefix or an ordinary word of three or more letters, and
 * what follows is empty, a listed ending or such a word, with a dropped final e or an i written
 * for y restored. The load method fills the dictionary word set first and then reads the six data
 * files in a fixed order, stopping at the first error. The prefix and suffix word tests go through
 * isWord, so their results change once setCommonWords has been called.
 */
#include "base/base_lists.h"

#include <algorithm>
#include <array>

#include "lexicon/reading_lists.h"

namespace zrv::words_tool {
namespace {

// What may stand before a listed word: nothing, a prefix, or another word ("hourglass").
// Not "tres" or "com": trespass and compass have a weak vowel there.
constexpr std::array<std::string_view, 29> kPrefixes = {
    "a",    "after", "back",  "by",    "counter", "cross", "de",  "dis",  "down", "en",
    "fore", "in",    "im",    "inter", "mis",     "non",   "off", "out",  "over", "pre",
    "re",   "sub",   "super", "sur",   "un",      "under", "up",  "with", "self"};

// What may follow a listed word: its inflections and the common derivational endings.
// The archaic -eth, -st and -edst ("passeth", "askedst") count as inflections too.
constexpr std::array<std::string_view, 41> kSuffixes = {
    "s",     "es",    "'s",     "ed",    "d",       "ing", "ings", "er",   "ers", "est",   "ful",
    "fully", "less",  "ly",     "ness",  "y",       "ier", "iest", "ily",  "ies", "ied",   "able",
    "ably",  "ment",  "ments",  "ingly", "edly",    "s'",  "er's", "ers'", "ous", "ously", "ance",
    "ances", "iness", "ment's", "ish",   "ingness", "eth", "edst", "st"};

// Exact match against the ending list; the empty string is not on it, so callers test for an empty
// rest themselves.
bool isSuffix(std::string_view rest) {
  return std::find(kSuffixes.begin(), kSuffixes.end(), rest) != kSuffixes.end();
}

bool startsWithVowelLetter(std::string_view text) {
  // Counts y as a vowel letter, so "stony" can be read as "ston" + "y" and restored to "stone".
  return !text.empty() && std::string_view("aeiouy").find(text.front()) != std::string_view::npos;
}

}  // namespace

bool isWordEnding(std::string_view rest) {
  return isSuffix(rest);
}

std::vector<BaseLists::Match> BaseLists::matches(const std::set<std::string, std::less<>>& stems,
                                                 std::string_view word) const {
  std::vector<Match> found;
  // Every start position whose leading part passes the prefix test is tried against every end
  // position at least two letters later, so one-letter stems never match; matches come out ordered
  // by start, then by end.
  for (std::size_t begin = 0; begin < word.size(); ++begin) {
    const std::string_view before = word.substr(0, begin);
    const bool prefixOk =
        before.empty() ||
        std::find(kPrefixes.begin(), kPrefixes.end(), before) != kPrefixes.end() ||
        (before.size() >= 3 && isWord(before));
    if (!prefixOk) {
      continue;
    }
    for (std::size_t end = begin + 2; end <= word.size(); ++end) {
      const std::string_view piece = word.substr(begin, end - begin);
      const std::string_view after = word.substr(end);
      const bool suffixOk =
          after.empty() || isSuffix(after) || (after.size() >= 3 && isWord(after));
      if (suffixOk && stems.contains(piece)) {
        // The stored stem views the string held in the set, not the piece, so it stays valid as
        // long as the set and can key lookups in the other maps.
        found.push_back({*stems.find(piece), begin, end});
        continue;
      }
      // "dancing" and "danced" from "dance"; "varies" and "various" from "vary".
      if (!after.empty() && startsWithVowelLetter(after) && isSuffix(after)) {
        // A dropped e is restored only before an ending that starts with a vowel letter: "danc" +
        // "ing" finds "dance", while "danc" + "s" finds nothing.
        const std::string withE = std::string(piece) + "e";
        if (stems.contains(withE)) {
          found.push_back({*stems.find(withE), begin, end});
          continue;
        }
        // Tried only when the e form failed: "vari" + "es" becomes "vary".
        if (piece.ends_with('i')) {
          std::string withY(piece);
          withY.back() = 'y';
          if (stems.contains(withY)) {
            found.push_back({*stems.find(withY), begin, end});
          }
        }
      }
      // Checks "vari" + "ous" against "vary" as well.
      if (piece.ends_with('i') && (after == "ous" || after == "ously")) {
        std::string withY(piece);
        withY.back() = 'y';
        if (stems.contains(withY)) {
          found.push_back({*stems.find(withY), begin, end});
        }
      }
    }
  }
  return found;
}

bool BaseLists::covers(const std::set<std::string, std::less<>>& stems,
                       std::string_view word) const {
  // Builds the whole match list and asks only whether it is non-empty.
  return !matches(stems, word).empty();
}

std::optional<BathTags> BaseLists::bathAt(std::string_view word, std::size_t letter,
                                          bool secondaryStress) const {
  // Matches are scanned in start order, so the earliest-starting stem that contains the letter
  // decides the tags.
  for (const Match& match : matches(bathStems_, word)) {
    const std::string_view before = word.substr(0, match.begin);
    // A listed word after a word that is no prefix keeps a weak vowel: "trespass", "compass".
    if (secondaryStress && !before.empty() &&
        std::find(kPrefixes.begin(), kPrefixes.end(), before) == kPrefixes.end()) {
      continue;
    }
    if (letter >= match.begin && letter < match.end) {
      // Every stem in bathStems_ was also put into bath_ by load, so this lookup finds its entry.
      return bath_.find(match.stem)->second;
    }
  }
  return std::nullopt;
}

bool BaseLists::squareBeforeVowel(std::string_view word) const {
  // A TRAP entry excludes only the exact word; forms of a SQUARE stem still count.
  return !trap_.contains(word) && covers(square_, word);
}

// An exact LOT entry wins over any FORCE stem that covers the word; otherwise a covering FORCE
// stem wins over a covering LOT stem.
std::optional<bool> BaseLists::forceBeforeR(std::string_view word) const {
  if (lotBeforeR_.contains(word)) {
    return false;
  }
  if (covers(forceBeforeR_, word)) {
    return true;
  }
  if (covers(lotBeforeR_, word)) {
    return false;
  }
  return std::nullopt;
}

bool BaseLists::forceSpelledOr(std::string_view word) const {
  return covers(forceOr_, word);
}

const Phones* BaseLists::britishForm(std::string_view word) const {
  const auto found = british_.find(word);
  // The pointer refers into british_ and holds only while that map is left unchanged.
  return found == british_.end() ? nullptr : &found->second;
}

bool BaseLists::load(const std::vector<DataFile>& files, const std::vector<Entry>& entries,
                     std::string& error) {
  // The dictionary set must be filled before any list is read, because every listed word is
  // checked against it.
  words_.clear();
  for (const Entry& entry : entries) {
    words_.insert(entry.word);
  }
  // A listed word must be one the dictionary has, once per file.
  std::set<std::string> seen;
  // Returns an empty string for an accepted word, otherwise the message for the line.
  const auto known = [&](const DataFile& file, std::string_view word) -> std::string {
    if (!words_.contains(std::string(word))) {
      return "\"" + std::string(word) + "\" is not in the dictionary";
    }
    if (!seen.insert(file.name + " " + std::string(word)).second) {
      return "\"" + std::string(word) + "\" is listed twice";
    }
    return {};
  };
  const auto expected = [](const DataLine& line, std::string_view what) {
    return "expected " + std::string(what) + ", not \"" + std::string(line.text) + "\"";
  };

  // Each callback returns an empty string to accept a line; a missing file or a rejected line
  // makes load return false immediately, leaving the later files unread.
  const DataFile* bath = requireDataFile(files, "bath.txt", error);
  if (!bath || !forEachDataLine(
                   *bath,
                   [&](const DataLine& line) {
                     BathTags tags;
                     // Any number of au and ne tags may follow the word, in any order; any other
                     // field rejects the line before the word is checked.
                     for (std::size_t t = 1; t < line.fields.size(); ++t) {
                       if (line.fields[t] == "au") {
                         tags.australian = true;
                       } else if (line.fields[t] == "ne") {
                         tags.newEngland = true;
                       } else {
                         return expected(line, "a word and the tags au and ne");
                       }
                     }
                     if (std::string complaint = known(*bath, line.fields[0]); !complaint.empty()) {
                       return complaint;
                     }
                     bath_.emplace(std::string(line.fields[0]), tags);
                     bathStems_.emplace(line.fields[0]);
                     return std::string();
                   },
                   error)) {
    return false;
  }

  const DataFile* square = requireDataFile(files, "square_before_vowel.txt", error);
  if (!square || !forEachDataLine(
                     *square,
                     [&](const DataLine& line) {
                       // Exactly one field puts the word in square_; two fields with TRAP as the
                       // second put it in trap_.
                       const bool trap = line.fields.size() == 2 && line.fields[1] == "TRAP";
                       if (line.fields.size() != 1 && !trap) {
                         return expected(line, "a word, or a word and TRAP");
                       }
                       if (std::string complaint = known(*square, line.fields[0]);
                           !complaint.empty()) {
                         return complaint;
                       }
                       (trap ? trap_ : square_).emplace(line.fields[0]);
                       return std::string();
                     },
                     error)) {
    return false;
  }

  const DataFile* lot = requireDataFile(files, "lot_before_r.txt", error);
  if (!lot ||
      !forEachDataLine(
          *lot,
          [&](const DataLine& line) {
            // Only two-field lines ending in FORCE or LOT are accepted; the tag picks the set.
            if (line.fields.size() != 2 || (line.fields[1] != "FORCE" && line.fields[1] != "LOT")) {
              return expected(line, "a word and FORCE or LOT");
            }
            if (std::string complaint = known(*lot, line.fields[0]); !complaint.empty()) {
              return complaint;
            }
            (line.fields[1] == "FORCE" ? forceBeforeR_ : lotBeforeR_).emplace(line.fields[0]);
            return std::string();
          },
          error)) {
    return false;
  }

  const DataFile* force = requireDataFile(files, "force_words.txt", error);
  if (!force || !forEachDataLine(
                    *force,
                    [&](const DataLine& line) {
                      if (line.fields.size() != 1) {
                        return expected(line, "one word");
                      }
                      if (std::string complaint = known(*force, line.fields[0]);
                          !complaint.empty()) {
                        return complaint;
                      }
                      forceOr_.emplace(line.fields[0]);
                      return std::string();
                    },
                    error)) {
    return false;
  }

  const DataFile* velar = requireDataFile(files, "velar_fricative.txt", error);
  if (!velar || !forEachDataLine(
                    *velar,
                    [&](const DataLine& line) {
                      if (line.fields.size() != 1) {
                        return expected(line, "one word");
                      }
                      if (std::string complaint = known(*velar, line.fields[0]);
                          !complaint.empty()) {
                        return complaint;
                      }
                      velar_.emplace(line.fields[0]);
                      return std::string();
                    },
                    error)) {
    return false;
  }

  const DataFile* british = requireDataFile(files, "british_forms.txt", error);
  // The British readings are parsed against the dictionary entries, and the result of that parse
  // is the result of load.
  return british && parseReadingList(*british, entries, british_, error);
}

}  // namespace zrv::words_tool

/*
 * HeteronymList maps each listed word to its readings and the line that names it.
 * parseHeteronymList fills it from a data file, setting the source first so that later errors name
 * that file. readingsOf resolves a word's readings against its dictionary entry, and missingWord
 * checks that every listed word has an entry.
 */
#include "rows/heteronyms.h"

#include <algorithm>
#include <charconv>

namespace zrv::words_tool {

// Assigning replaces an earlier listing; parseHeteronymList rejects duplicates before calling
// this.
void HeteronymList::add(std::string word, std::vector<Reading> readings, long line) {
  readings_[std::move(word)] = {std::move(readings), line};
}

bool HeteronymList::readingsOf(const Entry& entry, std::vector<Phones>& readings,
                               std::string& error) const {
  readings.clear();
  const auto listed = readings_.find(entry.word);
  // An unlisted word keeps only the dictionary's first reading, or none when the entry has no
  // pronunciation.
  if (listed == readings_.end()) {
    if (!entry.pronunciations.empty()) {
      readings.push_back(entry.pronunciations.front().phones);
    }
    return true;
  }
  // Readings keep the list's order. For "does 1 [D OW1 Z]" the result is the phones of the
  // pronunciation whose variant is 1, matched by variant number and not by position, then D OW1 Z.
  for (const Reading& reading : listed->second.readings) {
    if (const auto* phones = std::get_if<Phones>(&reading)) {
      readings.push_back(*phones);
      continue;
    }
    const int variant = std::get<int>(reading);
    const auto found = std::find_if(entry.pronunciations.begin(), entry.pronunciations.end(),
                                    [&](const Pronunciation& p) { return p.variant == variant; });
    if (found == entry.pronunciations.end()) {
      error = source_ + ":" + std::to_string(listed->second.line) +
              ": the dictionary has no reading " + std::to_string(variant) + " of \"" + entry.word +
              "\"";
      return false;
    }
    readings.push_back(found->phones);
  }
  return true;
}

std::string HeteronymList::missingWord(const std::vector<Entry>& entries) const {
  // The map is sorted, so the missing word reported is the alphabetically first.
  for (const auto& [word, listed] : readings_) {
    if (findEntry(entries, word) == nullptr) {
      return source_ + ":" + std::to_string(listed.line) + ": \"" + word +
             "\" is not in the dictionary";
    }
  }
  return "";
}

bool parseHeteronymList(const DataFile& file, HeteronymList& list, std::string& error) {
  list.setSource(file.name);
  return forEachDataLine(
      file,
      [&](const DataLine& line) -> std::string {
        const std::vector<std::string_view>& f = line.fields;
        const std::string word(f[0]);
        if (list.contains(word)) {
          return "the word \"" + word + "\" is listed twice";
        }
        std::vector<HeteronymList::Reading> readings;
        for (std::size_t i = 1; i < f.size(); ++i) {
          // A number must fill its whole field and be at least 1, so "2x" and "0" both fail.
          if (!f[i].starts_with('[')) {
            int number = 0;
            const char* last = f[i].data() + f[i].size();
            const auto [end, ec] = std::from_chars(f[i].data(), last, number);
            if (ec != std::errc() || end != last || number < 1) {
              return "\"" + std::string(f[i]) + "\" is not a variant number";
            }
            readings.emplace_back(number);
            continue;
          }
          // "[D OW1 Z]": the phones up to the field that closes the bracket.
          Phones phones;
          bool closed = false;
          // A bracketed reading may span fields: "[D", "OW1", "Z]" gives D OW1 Z, and a lone "]"
          // leaves an empty symbol that is skipped. `i` advances here, so the outer loop resumes
          // after the closing field.
          for (std::string_view symbol = f[i].substr(1);; symbol = f[++i]) {
            if (symbol.ends_with(']')) {
              symbol.remove_suffix(1);
              closed = true;
            }
            if (!symbol.empty()) {
              const auto phone = phoneFromArpabet(symbol);
              if (!phone) {
                return "\"" + std::string(symbol) + "\" is not a phoneme with its stress digit";
              }
              phones.push_back(*phone);
            }
            // Stopping at the last field keeps f[++i] in range; an unclosed bracket then fails
            // below.
            if (closed || i + 1 == f.size()) {
              break;
            }
          }
          if (!closed) {
            return "a reading in brackets has no closing bracket";
          }
          if (phones.empty()) {
            return "an empty reading";
          }
          readings.emplace_back(std::move(phones));
        }
        if (readings.empty()) {
          return "the word \"" + word + "\" has no readings";
        }
        list.add(word, std::move(readings), line.number);
        return {};
      },
      error);
}

}  // namespace zrv::words_tool

/*
 * Reads word-to-reading lines into a map keyed by word. "=" lines are resolved against the entry's
 * own readings and ":" lines are built from phone symbols. applyCorrections then moves each listed
 * reading to the front of its entry. The map's transparent comparator lets lookups use string_view
 * fields without building strings.
 */
#include "lexicon/reading_lists.h"

#include <algorithm>
#include <charconv>

namespace zrv::words_tool {

bool parseReadingList(const DataFile& file, const std::vector<Entry>& entries,
                      std::map<std::string, Phones, std::less<>>& readings, std::string& error) {
  return forEachDataLine(
      file,
      [&](const DataLine& line) -> std::string {
        const std::vector<std::string_view>& f = line.fields;
        // Requiring three fields at least means a ":" line has one phone or more.
        if (f.size() < 3 || (f[1] != "=" && f[1] != ":")) {
          return "expected \"word = N\" or \"word : PHONEMES\", not \"" + std::string(line.text) +
                 "\"";
        }
        const Entry* entry = findEntry(entries, f[0]);
        if (!entry) {
          return "\"" + std::string(f[0]) + "\" is not in the dictionary";
        }
        if (readings.contains(f[0])) {
          return "\"" + std::string(f[0]) + "\" is listed twice";
        }
        Phones phones;
        if (f[1] == "=") {
          int variant = 0;
          const char* last = f[2].data() + f[2].size();
          const auto [end, ec] = std::from_chars(f[2].data(), last, variant);
          // The number must fill its field and be the line's last field: "every = 2x" and "every =
          // 2 3" both fail.
          if (ec != std::errc() || end != last || f.size() != 3) {
            return "expected \"word = N\" with a reading number, not \"" + std::string(line.text) +
                   "\"";
          }
          // N is matched against each reading's variant field, not its position in the list.
          const auto reading =
              std::find_if(entry->pronunciations.begin(), entry->pronunciations.end(),
                           [&](const Pronunciation& p) { return p.variant == variant; });
          if (reading == entry->pronunciations.end()) {
            return "the dictionary has no reading " + std::string(f[2]) + " of \"" +
                   std::string(f[0]) + "\"";
          }
          phones = reading->phones;
        } else {
          for (std::size_t t = 2; t < f.size(); ++t) {
            const auto phone = phoneFromArpabet(f[t]);
            if (!phone) {
              return "\"" + std::string(f[t]) + "\" is not a phoneme with its stress digit";
            }
            phones.push_back(*phone);
          }
        }
        readings.emplace(std::string(f[0]), std::move(phones));
        return {};
      },
      error);
}

bool applyCorrections(const std::vector<DataFile>& files, std::vector<Entry>& entries,
                      std::string& error) {
  const DataFile* file = requireDataFile(files, "corrections.txt", error);
  std::map<std::string, Phones, std::less<>> corrections;
  // Either failure returns false, with error as those calls left it, and no entry is changed.
  if (!file || !parseReadingList(*file, entries, corrections, error)) {
    return false;
  }
  for (Entry& entry : entries) {
    const auto found = corrections.find(entry.word);
    if (found == corrections.end()) {
      continue;
    }
    // The corrected reading comes first; the others stay as variants.
    std::erase_if(entry.pronunciations,
                  [&](const Pronunciation& p) { return p.phones == found->second; });
    entry.pronunciations.insert(entry.pronunciations.begin(), Pronunciation{0, found->second});
    entry.origin = Origin::Correction;
  }
  return true;
}

}  // namespace zrv::words_tool

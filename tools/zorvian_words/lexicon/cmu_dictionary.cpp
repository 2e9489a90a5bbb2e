/*
 * Turns a pronouncing dictionary into sorted lexicon entries. readPronouncingDictionary opens the
 * file and hands the stream to parsePronouncingDictionary, which picks the layout from the first
 * line. For each later line it takes the word token (splitModuleLine for the module layout,
 * nextToken for CMU text), strips its "(N)" with splitVariant and converts the remaining fields to
 * phones. A map from word to index merges every variant of a word into one entry. After the last
 * line, each entry's readings are put in variant order and the entries in word order.
 */
#include "lexicon/cmu_dictionary.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <unordered_map>

#include "app/text_filters.h"

namespace zrv::words_tool {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Skips leading blanks, returns the following run of non-blanks and drops everything up to its end
// from `rest`. For "  AH0 B" it returns "AH0" and leaves " B"; once only blanks remain it returns
// an empty view.
std::string_view nextToken(std::string_view& rest) {
  std::size_t start = 0;
  while (start < rest.size() && isSpace(rest[start])) {
    ++start;
  }
  std::size_t end = start;
  while (end < rest.size() && !isSpace(rest[end])) {
    ++end;
  }
  const std::string_view token = rest.substr(start, end - start);
  rest.remove_prefix(end);
  return token;
}

// Splits "word(2)" into "word" and 2; a token without a well-formed suffix is variant 1 as it is.
std::string_view splitVariant(std::string_view token, int& variant) {
  variant = 1;
  // Four characters is the shortest form that holds a word, e.g. "a(2)".
  if (token.size() < 4 || token.back() != ')') {
    return token;
  }
  const std::size_t open = token.rfind('(');
  // An opening parenthesis at index 0 would leave an empty word.
  if (open == std::string_view::npos || open == 0) {
    return token;
  }
  int number = 0;
  const char* first = token.data() + open + 1;
  const char* last = token.data() + token.size() - 1;
  const auto [end, ec] = std::from_chars(first, last, number);
  // The number must fill the whole gap up to ")" and be at least 1, so "read(2x)", "read()" and
  // "read(0)" stay whole words of variant 1.
  if (ec != std::errc() || end != last || number < 1) {
    return token;
  }
  variant = number;
  return token.substr(0, open);
}

// A line of the npm module: `  "word": "PHONES",`. Returns false for any other line.
bool splitModuleLine(std::string_view line, std::string_view& token, std::string_view& phones) {
  std::size_t start = 0;
  while (start < line.size() && isSpace(line[start])) {
    ++start;
  }
  if (start >= line.size() || line[start] != '"') {
    return false;
  }
  // The key runs from the first quote to the four-character separator `": "`; the value starts
  // right after it and ends at the next quote. For `  "joab": "JH OW1 AE0 B",` the token is joab
  // and the phones are "JH OW1 AE0 B".
  const std::size_t keyEnd = line.find("\": \"", start + 1);
  if (keyEnd == std::string_view::npos) {
    return false;
  }
  const std::size_t valueEnd = line.find('"', keyEnd + 4);
  if (valueEnd == std::string_view::npos) {
    return false;
  }
  token = line.substr(start + 1, keyEnd - start - 1);
  phones = line.substr(keyEnd + 4, valueEnd - keyEnd - 4);
  return true;
}

}  // namespace

bool parsePronouncingDictionary(std::istream& in, std::string_view sourceName,
                                std::vector<Entry>& words, std::string& error) {
  words.clear();
  // Holds indices rather than pointers, because push_back on `words` may move its elements.
  std::unordered_map<std::string, std::size_t> indexOf;
  std::string line;
  long lineNumber = 0;
  bool moduleLayout = false;
  while (std::getline(in, line)) {
    ++lineNumber;
    std::string_view rest = line;
    std::string_view token;
    // Only the first line decides the layout; a module file whose first line starts otherwise is
    // read as CMU text.
    if (lineNumber == 1 && (rest.starts_with("/**") || rest.starts_with("export"))) {
      moduleLayout = true;
    }
    if (moduleLayout) {
      // `rest` is both the line read and the phones written back, so after this call it holds only
      // the phone text.
      if (!splitModuleLine(rest, token, rest)) {
        continue;
      }
      if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        rest = rest.substr(0, hash);  // "# place, danish"
      }
    } else {
      if (rest.starts_with(";;;")) {
        continue;
      }
      if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        rest = rest.substr(0, hash);
      }
      token = nextToken(rest);
      if (token.empty()) {
        continue;
      }
    }
    const std::string where = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": ";
    Pronunciation pronunciation;
    // Lower-casing merges "READ" and "read(2)" into one entry.
    const std::string word = toLowerCase(std::string(splitVariant(token, pronunciation.variant)));
    for (std::string_view symbol = nextToken(rest); !symbol.empty(); symbol = nextToken(rest)) {
      const auto phone = phoneFromArpabet(symbol);
      if (!phone) {
        error = where + "\"" + std::string(symbol) +
                "\" is not a phoneme with its stress digit (vowels AA0 to UW2, consonants B to ZH)";
        return false;
      }
      pronunciation.phones.push_back(*phone);
    }
    if (pronunciation.phones.empty()) {
      error = where + "the word \"" + std::string(token) + "\" has no phonemes";
      return false;
    }
    // The first sighting of a word records the index its new entry will take; later lines of the
    // same word find that index.
    const auto [at, isNew] = indexOf.try_emplace(word, words.size());
    if (isNew) {
      words.push_back({word, {}, Origin::Dictionary, {}, {}});
    }
    // Variants are compared after lower-casing, so two spellings that differ only in case and
    // share a variant number also count as given twice.
    for (const Pronunciation& earlier : words[at->second].pronunciations) {
      if (earlier.variant == pronunciation.variant) {
        error = where + "the word \"" + std::string(token) + "\" is given twice";
        return false;
      }
    }
    words[at->second].pronunciations.push_back(std::move(pronunciation));
  }
  // getline ends the loop with failbit at the end of input; only badbit means the stream itself
  // failed.
  if (in.bad()) {
    error = std::string(sourceName) + ": read error";
    return false;
  }
  for (Entry& entry : words) {
    // Lines may list word(2) before word, so each entry's readings are put in variant order here.
    std::stable_sort(
        entry.pronunciations.begin(), entry.pronunciations.end(),
        [](const Pronunciation& a, const Pronunciation& b) { return a.variant < b.variant; });
  }
  // Sorted by word, as findEntry's binary search needs.
  sortEntries(words);
  return true;
}

bool readPronouncingDictionary(const std::filesystem::path& path, std::vector<Entry>& words,
                               std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the pronouncing dictionary " + path.string();
    return false;
  }
  return parsePronouncingDictionary(in, path.string(), words, error);
}

}  // namespace zrv::words_tool

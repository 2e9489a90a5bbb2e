/*
 * Gets pronunciations for names the dictionary lacks from espeak-ng and turns its mnemonics into
 * stressed ARPAbet phones. addEspeakNames filters the names list, sorts and dedupes the names and
 * hands them to espeakMnemonics. There up to kProcesses threads claim batches of kBatchSize
 * through a shared counter and run espeak-ng on each with runEspeak. phonesFromEspeak then
 * converts each returned line. One pass matches mnemonics longest first and attaches stress marks
 * to vowels; a second expands them to phones, taking up a following r and adding the vowel of a
 * syllabic n; a last step ensures a primary stress.
 */
#include "lexicon/espeak_names.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "app/text_filters.h"
#include "lexicon/morphology/endings.h"

namespace zrv::words_tool {
namespace {

using enum Phoneme;

// One mnemonic of espeak-ng's English phoneme set. A vowel's stress goes on its first phone.
struct Mnemonic {
  // The mnemonic as espeak-ng prints it, matched byte for byte against the text.
  std::string_view text;
  // Every row holds at least one phoneme; startsWithVowel reads the first.
  std::vector<Phoneme> phones;
  // Said before an r, which it then takes up: e@ r is EH R, 3 r is ER, i@ r is IH R.
  std::optional<std::vector<Phoneme>> beforeR = std::nullopt;
};

// Longest first, so that "aI@" is read before "aI" and "@".
const std::vector<Mnemonic>& mnemonicTable() {
  // Built once, on the first call, and shared by every later call.
  static const std::vector<Mnemonic> table = [] {
    std::vector<Mnemonic> t = {
        {"@", {AH}},
        {"@2", {AH}},
        {"@5", {AH}},
        {"@L", {AH, L}},
        {"3", {ER}, {{ER}}},
        {"3:", {ER}, {{ER}}},
        {"a", {AE}},
        {"aa", {AE}},
        {"a#", {AH}},
        {"A:", {AA}},
        {"A~", {AA}},
        {"A@", {AA, R}, {{AA, R}}},
        {"0", {AA}},
        {"O", {AO}},
        {"O:", {AO}},
        {"O2", {AO}},
        {"O@", {AO, R}, {{AO, R}}},
        {"o@", {AO, R}, {{AO, R}}},
        {"E", {EH}},
        {"e@", {EH, R}, {{EH, R}}},
        {"eI", {EY}},
        {"I", {IH}},
        {"I2", {IH}},
        {"I#", {IH}},
        {"i", {IY}},
        {"i:", {IY}},
        {"i@", {IY, AH}, {{IH, R}}},
        {"i@3", {IH, R}, {{IH, R}}},
        {"U", {UH}},
        {"U@", {UH, R}, {{UH, R}}},
        {"u", {UW}},
        {"u:", {UW}},
        {"V", {AH}},
        {"VR", {ER}, {{ER}}},
        {"aI", {AY}},
        {"aI@", {AY, AH}},
        {"aI3", {AY, ER}, {{AY, ER}}},
        {"aU", {AW}},
        {"aU@", {AW, AH}},
        {"aU3", {AW, ER}, {{AW, ER}}},
        {"o", {OW}},
        {"oU", {OW}},
        {"@U", {OW}},
        {"oU3", {OW, ER}, {{OW, ER}}},
        {"OI", {OY}},
        {"p", {P}},
        {"b", {B}},
        {"t", {T}},
        {"t#", {T}},
        {"t2", {T}},
        {"d", {D}},
        {"d#", {D}},
        {"k", {K}},
        {"g", {G}},
        {"f", {F}},
        {"v", {V}},
        {"T", {TH}},
        {"D", {DH}},
        {"s", {S}},
        {"z", {Z}},
        {"S", {SH}},
        {"Z", {ZH}},
        {"h", {HH}},
        {"x", {K}},
        {"C", {K}},
        {"m", {M}},
        {"n", {N}},
        {"N", {NG}},
        {"l", {L}},
        {"l#", {L}},
        {"L", {L}},
        {"r", {R}},
        {"w", {W}},
        {"j", {Y}},
        {"tS", {CH}},
        {"dZ", {JH}},
        {"?", {T}},
    };
    // Longest first makes the first match in phonesFromEspeak's scan the longest one: at "aI@" the
    // three-character row is tried before "aI" and "a".
    std::stable_sort(t.begin(), t.end(), [](const Mnemonic& a, const Mnemonic& b) {
      return a.text.size() > b.text.size();
    });
    return t;
  }();
  return table;
}

// These characters are skipped without making a token, and a pending stress mark survives them.
constexpr std::string_view kSilentMarks = ";-_|";

// A mnemonic read from the text, with the stress mark before it (-1 for none).
struct Token {
  // Points into mnemonicTable, whose static table lives for the rest of the program.
  const Mnemonic* mnemonic;
  // 1 or 2 from a mark, 0 for an unmarked vowel, -1 for a consonant.
  int stress;
};

// Decided by the plain phones, even for a mnemonic that is later said in its beforeR form.
bool startsWithVowel(const Token& token) {
  return isVowel(token.mnemonic->phones.front());
}

}  // namespace

std::optional<std::vector<Phone>> phonesFromEspeak(std::string_view mnemonics,
                                                   std::string* unknown) {
  std::vector<Token> tokens;
  // A mark waits here until the next vowel mnemonic, so consonants in between keep it pending: in
  // "h'V" the h gets -1 and the V gets 1.
  int stress = -1;
  for (std::size_t at = 0; at < mnemonics.size();) {
    const char c = mnemonics[at];
    if (c == '\'' || c == ',') {
      stress = c == '\'' ? 1 : 2;
      ++at;
      continue;
    }
    if (kSilentMarks.find(c) != std::string_view::npos) {
      ++at;
      continue;
    }
    const Mnemonic* found = nullptr;
    for (const Mnemonic& mnemonic : mnemonicTable()) {
      // substr stops at the end of the text, so a mnemonic longer than what is left cannot match.
      if (mnemonics.substr(at, mnemonic.text.size()) == mnemonic.text) {
        found = &mnemonic;
        break;
      }
    }
    if (!found) {
      // Only the single character at the failing place is reported.
      if (unknown) {
        *unknown = std::string(mnemonics.substr(at, 1));
      }
      return std::nullopt;
    }
    const bool vowel = startsWithVowel({found, -1});
    tokens.push_back({found, vowel ? std::max(stress, 0) : -1});
    // Reset only after a vowel, so each mark is spent on exactly one vowel.
    if (vowel) {
      stress = -1;
    }
    at += found->text.size();
  }
  std::vector<Phone> phones;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Mnemonic& mnemonic = *tokens[i].mnemonic;
    // Only a plain "r" token triggers the r-taking form.
    const bool rFollows = i + 1 < tokens.size() && tokens[i + 1].mnemonic->text == "r";
    const std::vector<Phoneme>& said =
        rFollows && mnemonic.beforeR ? *mnemonic.beforeR : mnemonic.phones;
    for (std::size_t p = 0; p < said.size(); ++p) {
      const bool vowel = isVowel(said[p]);
      // Only a mnemonic's first phone takes the stress: "'aI@" gives AY1 AH0. Traced in full,
      // "h,EzI2k'aI@" gives HH EH2 Z IH0 K AY1 AH0.
      const int digit = p == 0 && vowel ? tokens[i].stress : 0;
      phones.push_back({said[p], static_cast<std::int8_t>(vowel ? digit : Phone::kNoStress)});
    }
    if (rFollows && mnemonic.beforeR) {
      // Skips the r that was just taken up.
      ++i;
    }
    // h'V?n-: the n after a glottal stop with no vowel after it is syllabic.
    if (mnemonic.text == "?" && i + 1 < tokens.size() && tokens[i + 1].mnemonic->text == "n" &&
        (i + 2 == tokens.size() || !startsWithVowel(tokens[i + 2]))) {
      // Pushed before the n's own token is processed, which gives T AH0 N.
      phones.push_back({AH, 0});
    }
  }
  // A negative digit finds the first vowel of any stress.
  const auto stressed = [&](int digit) {
    return std::find_if(phones.begin(), phones.end(), [digit](const Phone& phone) {
      return isVowel(phone.phoneme) && (digit < 0 || phone.stress == digit);
    });
  };
  if (stressed(-1) == phones.end()) {
    if (unknown) {
      // An empty `unknown` tells the caller that the text had no vowel, rather than an unknown
      // mnemonic.
      unknown->clear();
    }
    return std::nullopt;
  }
  // For example, ",aI@" has no primary stress, so its AY2 becomes AY1; a text with only unstressed
  // vowels gets 1 on its first vowel.
  if (stressed(1) == phones.end()) {
    auto first = stressed(2);
    if (first == phones.end()) {
      first = stressed(-1);
    }
    first->stress = 1;
  }
  return phones;
}

namespace {

// 5000 names make three batches of 2000, 2000 and 1000.
constexpr std::size_t kBatchSize = 2000;
// Also the most threads, and so espeak-ng processes, running at once.
constexpr unsigned kProcesses = 2;

// Runs one espeak-ng over `words`, one word a line ending with a full stop, so every word is a
// clause of its own and comes back on a line of its own.
bool runEspeak(const std::vector<std::string>& words, std::size_t from, std::size_t to,
               const std::filesystem::path& input, std::vector<std::string>& lines,
               std::string& error) {
  {
    // The inner scope closes the file, so espeak-ng reads it complete.
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    for (std::size_t w = from; w < to; ++w) {
      out << words[w] << ".\n";
    }
    if (!out.flush()) {
      error = "cannot write " + input.string();
      return false;
    }
  }
  // -x prints the mnemonics and -q keeps espeak-ng from speaking. The path is single-quoted for
  // the shell, and stderr is discarded.
  const std::string command = "espeak-ng -q -x -v en-us -f '" + input.string() + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    error = "cannot run espeak-ng";
    return false;
  }
  std::string text;
  std::array<char, 65536> buffer{};
  std::size_t got = 0;
  // All output is read before pclose, which waits for the process to end.
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    text.append(buffer.data(), got);
  }
  const int status = pclose(pipe);
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // 127 is the shell's exit status for a command it cannot find.
    error = WIFEXITED(status) && WEXITSTATUS(status) == 127
                ? "cannot run espeak-ng: is it installed?"
                : "espeak-ng failed on the names from \"" + words[from] + "\"";
    return false;
  }
  lines.clear();
  for (std::size_t start = 0; start < text.size();) {
    // A last line without '\n' ends at the end of the text; a trailing '\n' adds no empty line,
    // because the loop stops there.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    // espeak-ng indents each clause with a space.
    line.erase(0, line.find_first_not_of(' '));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
      line.pop_back();
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }
  // Every word must get exactly one line, or later mnemonics would be matched to the wrong words.
  if (lines.size() != to - from) {
    error = "espeak-ng gave " + std::to_string(lines.size()) + " lines for " +
            std::to_string(to - from) + " names from \"" + words[from] + "\"";
    return false;
  }
  return true;
}

}  // namespace

bool espeakMnemonics(const std::vector<std::string>& words, std::vector<std::string>& mnemonics,
                     std::string& error) {
  // One slot per word. Each batch writes only its own range, so the threads fill slots without a
  // lock.
  mnemonics.assign(words.size(), {});
  // Rounds up: 2001 words make two batches.
  const std::size_t batches = (words.size() + kBatchSize - 1) / kBatchSize;
  std::atomic<std::size_t> next = 0;
  std::mutex failure;
  std::string firstError;
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const auto work = [&](unsigned process) {
    // The process id and thread number keep each thread's input file apart, including from those
    // of concurrent runs.
    const std::filesystem::path input =
        folder / ("zorvian-words-espeak-" + std::to_string(getpid()) + "-" +
                  std::to_string(process) + ".txt");
    std::vector<std::string> lines;
    std::string batchError;
    // Each post-increment hands out a batch index once; a thread stops when the index passes the
    // last batch.
    for (std::size_t b = next++; b < batches; b = next++) {
      const std::size_t from = b * kBatchSize;
      const std::size_t to = std::min(from + kBatchSize, words.size());
      if (!runEspeak(words, from, to, input, lines, batchError)) {
        const std::lock_guard lock(failure);
        if (firstError.empty()) {
          firstError = batchError;
        }
        // Stops the other thread from claiming further batches; a batch it is already running
        // still finishes.
        next = batches;
        break;
      }
      std::move(lines.begin(), lines.end(), mnemonics.begin() + static_cast<std::ptrdiff_t>(from));
    }
    std::error_code ec;
    // A failed removal is ignored; the file is removed whether or not a batch failed.
    std::filesystem::remove(input, ec);
  };
  std::vector<std::thread> processes;
  // No words means no batches and no threads, so the call returns true with no mnemonics.
  for (unsigned p = 0; p < std::min<std::size_t>(kProcesses, batches); ++p) {
    processes.emplace_back(work, p);
  }
  for (std::thread& process : processes) {
    process.join();
  }
  // Read after every join, so no lock is needed.
  if (!firstError.empty()) {
    error = std::move(firstError);
    return false;
  }
  return true;
}

namespace {

bool isNameSpelling(std::string_view word) {
  // Needs a capital followed only by small letters, at least three letters in all: "Joab" passes,
  // "NATO" and "Mr" do not.
  if (word.size() < 3 || word.front() < 'A' || word.front() > 'Z' ||
      !std::all_of(word.begin() + 1, word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    return false;
  }
  // Capital vowels can only match the first letter, since the rest are small; "Brr" fails here.
  return word.find_first_of("aeiouyAEIOUY") != std::string_view::npos;
}

}  // namespace

bool addEspeakNames(const std::filesystem::path& namesList, std::vector<Entry>& dictionary,
                    WordList& words, EspeakNames& report, std::string& error) {
  std::ifstream in(namesList, std::ios::binary);
  if (!in) {
    error = "cannot read the names list " + namesList.string();
    return false;
  }
  std::vector<std::string> capitalised;
  std::unordered_set<std::string> possessives;
  std::string line;
  while (std::getline(in, line)) {
    // Drops the '\r' of CRLF lines.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    // "Joab's" records "joab's" as a possessive only; it does not add Joab as a name by itself.
    if (line.ends_with("'s") && isNameSpelling(std::string_view(line).substr(0, line.size() - 2))) {
      possessives.insert(toLowerCase(std::string(line)));
    } else if (isNameSpelling(line)) {
      capitalised.push_back(line);
    }
  }
  if (in.bad()) {
    error = "read error in the names list " + namesList.string();
    return false;
  }
  const auto inDictionary = [&dictionary](std::string_view word) {
    return findEntry(dictionary, word) != nullptr;
  };
  std::vector<std::string> names;
  for (const std::string& word : capitalised) {
    const std::string lower = toLowerCase(std::string(word));
    // A name is skipped when the word lists hold it in lower case or the dictionary already has
    // it.
    if (!words.hasLowerCase(lower) && !inDictionary(lower)) {
      names.push_back(word);
    }
  }
  // Sorting and removing repeats asks espeak-ng for each name once; names[n] and mnemonics[n] then
  // stay aligned.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  report.asked = names.size();
  std::vector<std::string> mnemonics;
  if (!espeakMnemonics(names, mnemonics, error)) {
    return false;
  }
  std::vector<Entry> added;
  for (std::size_t n = 0; n < names.size(); ++n) {
    // A space would mean espeak-ng read the name as more than one word.
    const auto phones =
        mnemonics[n].find(' ') == std::string::npos ? phonesFromEspeak(mnemonics[n]) : std::nullopt;
    if (!phones) {
      // Counts every name whose line held a space, an unknown mnemonic or no vowel.
      ++report.unmappable;
      continue;
    }
    const std::string lower = toLowerCase(std::string(names[n]));
    const std::string possessive = lower + "'s";
    // Added only when the list held the possessive and the dictionary lacks it; its phones are the
    // name's phones passed through morphology::withS.
    if (possessives.contains(possessive) && !inDictionary(possessive)) {
      added.push_back({possessive, {{1, morphology::withS(*phones)}}, Origin::EspeakName, {}, {}});
      words.add(names[n] + "'s");
    }
    // Each added entry has one reading, variant 1.
    added.push_back({lower, {{1, *phones}}, Origin::EspeakName, {}, {}});
    words.add(names[n]);
  }
  // Counts possessives too.
  report.added = added.size();
  // The new entries are appended and the whole dictionary is re-sorted, so findEntry keeps
  // working.
  std::move(added.begin(), added.end(), std::back_inserter(dictionary));
  sortEntries(dictionary);
  return true;
}

}  // namespace zrv::words_tool

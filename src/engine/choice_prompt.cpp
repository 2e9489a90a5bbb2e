#include "engine/choice_prompt.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "app/answers.h"
#include "app/messages.h"
#include "app/run_state.h"
#include "engine/engine_messages.h"
#include "engine/visible_text.h"

namespace zrv {

namespace {

// The "C" locale's white space; bytes of 80 hexadecimal and above never count.
constexpr std::string_view kLeadingWhitespace = " \t\n\v\f\r";

// Prose sentences run to a few hundred bytes, and even the longest that novels are known for stay
// well below a screenful of 80 by 50 characters: a marked sentence of more than 4 KiB is not a
// real sentence but a text without sentence marks (a list, a table, a text in another script),
// and would be printed again for each of its ambiguous words.
constexpr std::size_t kWholeSentenceBytes = 4096;
// Of a longer one the prompt shows this much on each side of the word (some 25 lines of context
// in all), with an ellipsis where the sentence goes on.
constexpr std::size_t kContextBytes = 1024;
constexpr std::string_view kEllipsis = "...";

bool isContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

void markCurrentWord(RunState& state) {
  const std::string& sentence = state.currentSentence;
  // The word's bytes lie right before its delimiter, at 1-based positionInSentence.
  const std::size_t wordEnd = state.positionInSentence - 1;
  const std::size_t wordStart = wordEnd - state.currentWord.size();
  // Leading white space goes; the word is no white space, so what goes ends before it.
  const std::size_t first = std::min(sentence.find_first_not_of(kLeadingWhitespace), wordStart);
  std::size_t begin = first;
  std::size_t end = sentence.size();
  const std::size_t markedLength = end - first + kWordStartArrow.size() + kWordEndArrow.size();
  if (markedLength > kWholeSentenceBytes) {
    // A window on whole UTF-8 characters: the cuts move towards the word past continuation
    // bytes.
    if (wordStart - begin > kContextBytes) {
      begin = wordStart - kContextBytes;
      while (begin < wordStart && isContinuationByte(sentence[begin])) {
        ++begin;
      }
    }
    if (end - wordEnd > kContextBytes) {
      end = wordEnd + kContextBytes;
      while (end > wordEnd && isContinuationByte(sentence[end])) {
        --end;
      }
    }
  }
  const std::string_view text(sentence);
  std::string& marked = state.currentSentenceWithArrows;
  marked.clear();
  if (begin > first) {
    marked += kEllipsis;
  }
  marked.append(text.substr(begin, wordStart - begin))
      .append(kWordStartArrow)
      .append(text.substr(wordStart, wordEnd - wordStart))
      .append(kWordEndArrow)
      .append(text.substr(wordEnd, end - wordEnd));
  if (end < sentence.size()) {
    marked += kEllipsis;
  }
}

void printPrompt(RunState& state) {
  std::ostream& out = state.console.out;
  out << std::endl;
  out << kChoiceHeading << std::endl;
  out << '"' << state.currentWord << '"' << std::endl << std::endl;
  out << kChoiceContextHeading << std::endl;
  // The input's bytes go to the output file as they are; on the console none may drive the
  // terminal.
  out << '"';
  writeVisibly(out, state.currentSentenceWithArrows, LineEnds::kKept);
  out << '"' << std::endl << std::endl;
  out << separatorLine << std::endl;
  for (const auto& [option, candidate] : state.zrvWordOptionsMap) {
    out << option << kChoiceOptionSeparator;
    writeVisibly(out, candidate, LineEnds::kEscaped);
    out << std::endl;
  }
  out << separatorLine << std::endl;
  out << std::endl;
  out << kChoicePrompt << std::flush;
}

}  // namespace

PhaseResult chooseTransliteration(RunState& state) {
  markCurrentWord(state);
  printPrompt(state);

  std::ostream& out = state.console.out;
  if (!readAnswer(state.console, state.userTransliterationSelection)) {
    return PhaseResult::kHalt;
  }
  auto mapResult = state.zrvWordOptionsMap.find(state.userTransliterationSelection);
  while (mapResult == state.zrvWordOptionsMap.end()) {
    out << invalidOptionMessage << std::endl << menuPrompt << std::flush;
    if (!readAnswer(state.console, state.userTransliterationSelection)) {
      return PhaseResult::kHalt;
    }
    mapResult = state.zrvWordOptionsMap.find(state.userTransliterationSelection);
  }
  state.currentZrvWord = mapResult->second;

  out << std::endl << kChoiceContinuing << std::endl;
  return PhaseResult::kGoOn;
}

}  // namespace zrv

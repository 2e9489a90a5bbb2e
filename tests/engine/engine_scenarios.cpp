/*
 * Builds the table of engine scenarios. Each scenario pairs a words table set up through
 * WordsDbBuilder, an input text, a names policy and typed prompt answers with what must come back:
 * the exact console transcript, the output file text, the unknown words list and whether the run
 * halts. The small builders (progress, warning, summary, prompt, name notice) put the console text
 * together line by line, so each scenario states only its own order of events. The table is built
 * once on first use and then shared, and wholeRunScenarios copies out the scenarios not marked
 * inProcessOnly. withSecondsMasked turns the elapsed time in real console text into the same
 * <seconds> placeholder that summary writes.
 */
#include "engine_scenarios.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <utility>

#include "transcripts.h"

namespace zrv::test {

namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

// Builds one progress line from a percentage that is already formatted, so the literal lists can
// state the exact digits the engine prints; for example read 1 of 2 at "50" gives "[INFO] Current
// Progress: 50% (1/2)".
std::string progressLine(unsigned long long read, unsigned long long total,
                         const std::string& percentage) {
  return "[INFO] Current Progress: " + percentage + "% (" + std::to_string(read) + "/" +
         std::to_string(total) + ")\n";
}

/// Literal progress lines: pairs of characters read and the percentage as printed.
std::string progressLines(unsigned long long total,
                          const std::vector<std::pair<unsigned long long, std::string>>& lines) {
  std::string text;
  for (const auto& [read, percentage] : lines) {
    text += progressLine(read, total, percentage);
  }
  return text;
}

// Notice for a name that is left as written when the names policy is 'n'. The word appears in its
// input case, and the blank before the line break belongs to the expected text.
std::string nameNotice(const std::string& word) {
  return "[INFO] The name or title \"" + word +
         "\" has not been transliterated, \n"
         "since the user opted to not transliterate names and titles.\n";
}

// Builds a choice prompt: the word as typed, then the sentence with the word between ==> and <==,
// then the options between two rules of 65 dashes, each written as number, ".) ", candidate.
// Options are printed in the order given, so the caller states the listing order the engine must
// print, not only the set of options.
std::string prompt(const std::string& word, const std::string& context, const Options& options) {
  const std::string separator(65, '-');
  std::string text = "\n[INFO] More than one transliteration option was found for the word: \n\"" +
                     word +
                     "\"\n\n"
                     "Here is the current sentence for context (current word is pointed to):\n\"" +
                     context + "\"\n\n" + separator + "\n";
  for (const auto& [number, candidate] : options) {
    text += number + ".) " + candidate + "\n";
  }
  return text + separator +
         "\n\n"
         "Please select which transliteration number you want to use. (#?): ";
}

// Printed after an answer is accepted, before the run goes on.
const std::string kContinuing = "\nContinuing with the transliteration...\n";
// Printed once per rejected answer, and it ends with the (#?) question again, so five bad answers
// give five copies in a row.
const std::string kInvalid = "Invalid option. Please choose a valid option.\n(#?): ";
const std::string kInputEnded = inputEndedText();

// Concatenates text the given number of times; a count of zero or less gives an empty string.
std::string repeat(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) {
    repeated += text;
  }
  return repeated;
}

// Zorvian forms with special letters, spelled as UTF-8 bytes.
const std::string kNgAaT = "\xC5\x8B\xC4\x81t";  // ŋāt
const std::string kKaaT = "k\xC4\x81t";          // kāt
const std::string kPaaD =
    "p\xC4\x81"
    "d";                                              // pād
const std::string kSuu = "s\xC5\xAB";                 // sū
const std::string kSyuu = "sy\xC5\xAB";               // syū
const std::string kRooz = "r\xC5\x8Dz";               // rōz
const std::string kRoozSchwa = "r\xC5\x8Dz\xC9\x99";  // rōzə

// Sets up two candidates for cat. The higher weight puts kat first, so every cat prompt below
// lists 1 kat and 2 kāt, and answer 2 picks kāt.
void catCandidates(WordsDbBuilder& words) {
  words.word("cat", "kat", 0, 2.0).word("cat", kKaaT, 0, 1.0);
}

// The first four cases spell out their progress lines literally instead of calling progress(), so
// the step rule is checked against fixed numbers as well as being reused by the later cases.
std::vector<EngineScenario> makeScenarios() {
  std::vector<EngineScenario> all;

  // Two characters give a 5% step of 0.1 characters, so every read prints a line: 50 and then 100.
  all.push_back({
      .name = "ProgressOfTwoCharacters",
      .words = [](WordsDbBuilder& w) { w.word("hi", "hai"); },
      .input = "Hi",
      .transcript = progressLines(2, {{1, "50"}, {2, "100"}}) + summary(0),
      .output = "Hai ",
  });

  // Twenty-one characters give a step of 1.05. Read 1 leaves a remainder of exactly 1.0, which is
  // not below 1, so the first line comes at read 2 (2 mod 1.05 = 0.95), printed with %g as
  // 9.52381.
  all.push_back({
      .name = "ProgressOfTwentyOneCharactersStartsAtTheSecond",
      .words = [](WordsDbBuilder& w) { w.word("cat", "kat").word("a", "uh"); },
      .input = repeat("cat ", 5) + "a",
      .transcript =
          progressLines(21, {{2, "9.52381"},  {3, "14.2857"},  {4, "19.0476"},  {5, "23.8095"},
                             {6, "28.5714"},  {7, "33.3333"},  {8, "38.0952"},  {9, "42.8571"},
                             {10, "47.619"},  {11, "52.381"},  {12, "57.1429"}, {13, "61.9048"},
                             {14, "66.6667"}, {15, "71.4286"}, {16, "76.1905"}, {17, "80.9524"},
                             {18, "85.7143"}, {19, "90.4762"}, {20, "95.2381"}, {21, "100"}}) +
          summary(0),
      .output = repeat("kat ", 5) + "uh ",
  });

  {
    // Forty characters give a step of 2, so only even reads print: percent 5 is read 5*40/100 = 2,
    // and percent 100 is read 40.
    std::vector<std::pair<unsigned long long, std::string>> lines;
    for (int percent = 5; percent <= 100; percent += 5) {
      lines.emplace_back(percent * 40 / 100, std::to_string(percent));
    }
    // The expected output is the forty input characters plus one blank, the same final blank that
    // every other case expects.
    all.push_back({
        .name = "ProgressOfFortyCharactersEveryOtherCharacter",
        .words = [](WordsDbBuilder& w) { w.word("cat", "kat"); },
        .input = repeat("cat ", 10),
        .transcript = progressLines(40, lines) + summary(0),
        .output = repeat("kat ", 10) + " ",
    });
  }

  // 1,234 characters give a step of 61.7, so read 62 is the first with a remainder below 1 (0.3).
  // %g keeps six significant digits, so 62/1234*100 prints as 5.02431.
  all.push_back({
      .name = "ProgressOfTwelveHundredThirtyFourCharacters",
      .words = [](WordsDbBuilder& w) { w.word("cat", "kat").word("ab", "abb"); },
      .input = repeat("cat ", 308) + "ab",
      .transcript =
          progressLines(1234,
                        {{62, "5.02431"},   {124, "10.0486"},  {186, "15.0729"},  {247, "20.0162"},
                         {309, "25.0405"},  {371, "30.0648"},  {432, "35.0081"},  {494, "40.0324"},
                         {556, "45.0567"},  {618, "50.081"},   {679, "55.0243"},  {741, "60.0486"},
                         {803, "65.0729"},  {864, "70.0162"},  {926, "75.0405"},  {988, "80.0648"},
                         {1049, "85.0081"}, {1111, "90.0324"}, {1173, "95.0567"}, {1234, "100"}}) +
          summary(0),
      .output = repeat("kat ", 308) + "abb ",
  });

  // Empty input prints no progress lines at all, only the zero-warning summary, and writes an
  // empty output.
  all.push_back({
      .name = "EmptyInputPrintsOnlyTheShortSummary",
      .words = [](WordsDbBuilder& w) { w.word("cat", "kat"); },
      .input = "",
      .transcript = summary(0),
      .output = "",
  });

  // The progress line of a sentence's last character comes before that sentence's warnings.
  all.push_back({
      .name = "UnknownWordRepeatedIsWarnedAtEachOccurrence",
      .words = [](WordsDbBuilder& w) { w.word("cat", "kat"); },
      .input = "Zyx. Zyx, zyx!",
      .transcript = progress(14, 1, 4) + warning("Zyx") + progress(14, 5, 14) + warning("Zyx") +
                    warning("zyx") + summary(3),
      .output = "Zyx. Zyx, zyx! ",
      .unknownWords = "zyx\n",
  });

  {
    // Unknown words are lower-cased and kept once each: Abc and abc share one entry, while dont
    // and don't stay separate. The apostrophe (byte 0x27) sorts 'tis before the letters. The
    // warning names tis without the apostrophe that the file keeps.
    const std::string input = "Dont abc 'tis don't Abc";
    all.push_back({
        .name = "UnknownWordsFileIsSortedByByteValue",
        .words = [](WordsDbBuilder& w) { w.word("cat", "kat"); },
        .input = input,
        .transcript = progress(input) + warning("Dont") + warning("abc") + warning("tis") +
                      warning("don't") + warning("Abc") + summary(5),
        .output = input + " ",
        .unknownWords = "'tis\nabc\ndon't\ndont\n",
    });
  }

  {
    // é and ï are two delimiter bytes each; digits end words too.
    const std::string input = "--R2D2,, caf\xC3\xA9 na\xC3\xAFve";
    // Each word ends at a digit or a non-ASCII byte. So R2D2 becomes R and D looked up separately
    // with the 2s copied through, and the lone capital R is written all upper as AR.
    all.push_back({
        .name = "DigitsAndNonAsciiBytesAreDelimiters",
        .words =
            [](WordsDbBuilder& w) {
              w.word("r", "ar")
                  .word("d", "dee")
                  .word("caf", "kaf")
                  .word("na", "nah")
                  .word("ve", "vee");
            },
        .input = input,
        .transcript = progress(input) + summary(0),
        .output = "--AR2DEE2,, kaf\xC3\xA9 nah\xC3\xAFvee ",
    });
  }

  {
    // “It’s” ‘Zyxʼ rock＇n’roll: the curly double quotes stay, the four apostrophes fold.
    const std::string input =
        "\xE2\x80\x9CIt\xE2\x80\x99s\xE2\x80\x9D \xE2\x80\x98Zyx\xCA\xBC "
        "rock\xEF\xBC\x87n\xE2\x80\x99roll";
    // Folding turns it’s into it's for the lookup. The quotes around Zyx come out as ASCII both in
    // the output and in the unknown words entry 'zyx', while the warning names Zyx without them.
    all.push_back({
        .name = "TypographicApostrophesReachTheOutputAsAscii",
        .words = [](WordsDbBuilder& w) { w.word("it's", "its").word("rock'n'roll", "rokenrol"); },
        .input = input,
        .transcript = progress(input) + warning("Zyx") + summary(1),
        .output = "\xE2\x80\x9CIts\xE2\x80\x9D 'Zyx' rokenrol ",
        .unknownWords = "'zyx'\n",
    });
  }

  {
    const std::string input = "'Tis the dogs' 'hello' ' rock";
    // Apostrophes at the edges of a word are set aside for the lookup and put back around the
    // form: dogs' finds dogs and is written dogz'.
    all.push_back({
        .name = "EdgeApostrophesStayAroundTheForm",
        .words =
            [](WordsDbBuilder& w) {
              w.word("tis", "tiz").word("the", "thuh").word("dogs", "dogz").word("hello", "heloh");
              w.word("rock", "rok");
            },
        .input = input,
        // The lone apostrophe is a word with an empty key.
        .transcript = progress(input) + warning("") + summary(1),
        .output = "'Tiz thuh dogz' 'heloh' ' rok ",
        .unknownWords = "'\n",
    });
  }

  {
    const std::string input = "Cat CAT cat I A iPhone McDonald DON'T Church CHURCH The dog";
    all.push_back({
        .name = "CaseFlagsShapeTheWrittenForm",
        .words =
            [](WordsDbBuilder& w) {
              w.word("cat", kNgAaT).word("i", "a\xC4\xAB").word("a", "uh");
              w.word("iphone",
                     "\xC4\xAB"
                     "f\xC5\x8Dn")
                  .word("mcdonald", "m\xC4\x93kdonald");
              w.word("don't", "d\xC5\x8Dnt").word("church", "\xD1\x87ur\xD1\x87");
              w.word("the",
                     "\xC3\xB0"
                     "e");
              // Only the highest version counts, and a repeated candidate is one option.
              w.word("dog", "dawg", 0, 5.0, 1).word("dog", "d\xC3\xB4g", 0, 2.0, 2);
              // This version 2 row repeats dôg, so dog ends up with one option and no prompt. The
              // version 1 row dawg is ignored despite its higher weight.
              w.word("dog", "d\xC3\xB4g", 0, 1.0, 2);
            },
        .input = input,
        .transcript = progress(input) + summary(0),
        .output = "\xC5\x8A\xC4\x81t \xC5\x8A\xC4\x80T \xC5\x8B\xC4\x81t A\xC4\xAA UH "
                  "\xC4\xAB"
                  "f\xC5\x8Dn M\xC4\x93kdonald D\xC5\x8CNT \xD0\xA7ur\xD1\x87 "
                  "\xD0\xA7UR\xD0\xA7 \xC3\xB0"
                  "e d\xC3\xB4g ",
    });
  }

  // With names kept, Bill still prompts because two non-name candidates exist. The notice comes
  // first and the options list only byl and bell, yet the output keeps Bill although answer 2 is
  // read.
  all.push_back({
      .name = "NamesKeptCapitalisedNameWithOtherCandidatesIsPromptedAndKept",
      .words =
          [](WordsDbBuilder& w) {
            w.word("bill", "bil", 1, 3.0).word("bill", "byl", 0, 2.0).word("bill", "bell", 0, 1.0);
            w.word("paid", kPaaD);
          },
      .names = 'n',
      .input = "Bill paid.",
      .promptAnswers = "2\n",
      .transcript = progress(10, 1, 10) + nameNotice("Bill") +
                    prompt("Bill", "==>Bill<== paid. ", {{"1", "byl"}, {"2", "bell"}}) +
                    kContinuing + summary(0),
      .output = "Bill " + kPaaD + ". ",
  });

  {
    const std::string input = "Rose rose Sue sue 'Sue 'Rose";
    all.push_back({
        .name = "NamesKeptEveryCase",
        .words =
            [](WordsDbBuilder& w) {
              w.word("rose", kRooz, 1, 2.0).word("rose", kRoozSchwa, 2, 1.0);
              // sue has a single non-name candidate, so lower-case sue is written syū with no
              // prompt. Both rose rows carry a nonzero name flag, and lower-case rose stays as
              // written.
              w.word("sue", kSuu, 1, 2.0).word("sue", kSyuu, 0, 1.0);
            },
        .names = 'n',
        .input = input,
        // Rose: a notice per name row. Sue: a capitalised name is kept even with another
        // candidate. 'Sue does not begin with a capital for the names policy, yet is written in
        // the capitalised form.
        .transcript = progress(input) + nameNotice("Rose") + nameNotice("Rose") +
                      nameNotice("Sue") + summary(0),
        .output = "Rose rose Sue " + kSyuu + " 'Sy\xC5\xAB 'Rose ",
    });
  }

  {
    const std::string input = "Sue sue Rose";
    all.push_back({
        .name = "NamesTransliteratedAreOrdinaryCandidates",
        .words =
            [](WordsDbBuilder& w) {
              // With names transliterated, each word prompts over all its rows, names included,
              // and the chosen form takes the word's case: answers 1, 2, 2 give Sū, syū and Rōzə.
              w.word("rose", kRooz, 1, 2.0).word("rose", kRoozSchwa, 1, 1.0);
              w.word("sue", kSuu, 1, 2.0).word("sue", kSyuu, 0, 1.0);
            },
        .names = 'y',
        .input = input,
        .promptAnswers = "1\n2\n2\n",
        .transcript =
            progress(input) + prompt("Sue", "==>Sue<== sue Rose ", {{"1", kSuu}, {"2", kSyuu}}) +
            kContinuing + prompt("sue", "Sue ==>sue<== Rose ", {{"1", kSuu}, {"2", kSyuu}}) +
            kContinuing + prompt("Rose", "Sue sue ==>Rose<== ", {{"1", kRooz}, {"2", kRoozSchwa}}) +
            kContinuing + summary(0),
        .output = "S\xC5\xAB " + kSyuu + " R\xC5\x8Dz\xC9\x99 ",
    });
  }

  {
    // Weights of 13 - i make c1 the heaviest, so the options are numbered 1 to 12 in weight order.
    // They are printed sorted as text, which puts 10, 11 and 12 between 1 and 2.
    Options listed;
    for (const char* number : {"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"}) {
      listed.emplace_back(number, std::string("c") + number);
    }
    // Five answers are rejected before 10 is taken: 02 for its leading zero, 13 as beyond the
    // twelve options, 10. for its trailing dot, c3 as not a number, and 0. Each rejection costs
    // one kInvalid.
    all.push_back({
        .name = "TwelveCandidatesAreListedInTextOrderAndInvalidAnswersAskAgain",
        .words =
            [](WordsDbBuilder& w) {
              for (int i = 1; i <= 12; ++i) {
                // Appended, not a literal + a temporary: g++ 12 at -O3 warns falsely
                // (-Wrestrict) about the insert that operator+ makes of that.
                w.word("set", std::string(1, 'c').append(std::to_string(i)), 0, 13.0 - i);
              }
            },
        .input = "set",
        .promptAnswers = "02\n13\n10.\nc3\n0\n10\n",
        .transcript = progress(3, 1, 3) + prompt("set", "==>set<== ", listed) + kInvalid +
                      kInvalid + kInvalid + kInvalid + kInvalid + kContinuing + summary(0),
        .output = "c10 ",
    });
  }

  {
    // The second sentence begins with the line break and blanks after the first one's mark.
    const std::string input = "The cat sat.\n \tCat ran\nfar.";
    const Options cat = {{"1", "kat"}, {"2", kKaaT}};
    // Both answers sit on one line separated by a blank, and the second one serves the next
    // sentence's prompt. progress(27, 1, 12) covers the first sentence's 12 characters; with a
    // step of 1.35 it prints only from read 2. The first context ends at the mark, while the last
    // carries the blank added at the end of the input.
    all.push_back({
        .name = "SeveralAnswersOnOneLineAnswerSeveralPrompts",
        .words =
            [](WordsDbBuilder& w) {
              catCandidates(w);
              w.word("the", "thuh").word("sat", "sat").word("ran", "ran").word("far", "far");
            },
        .input = input,
        .promptAnswers = "2 1\n",
        .transcript = progress(27, 1, 12) + prompt("cat", "The ==>cat<== sat.", cat) + kContinuing +
                      progress(27, 13, 27) + prompt("Cat", "==>Cat<== ran\nfar. ", cat) +
                      kContinuing + summary(0),
        .output = "Thuh " + kKaaT + " sat.\n \tKat ran\nfar. ",
    });
  }

  {
    const std::string input = "Say 'cat' now!";
    // The edge apostrophes belong to the word shown in the prompt, and they stay around the chosen
    // kāt in the output.
    all.push_back({
        .name = "PromptMarksAWordWithEdgeApostrophesWhole",
        .words =
            [](WordsDbBuilder& w) {
              catCandidates(w);
              w.word("say", "s\xC4\x81").word("now", "nau");
            },
        .input = input,
        .promptAnswers = "2\n",
        .transcript = progress(input) +
                      prompt("'cat'", "Say ==>'cat'<== now! ", {{"1", "kat"}, {"2", kKaaT}}) +
                      kContinuing + summary(0),
        .output = "S\xC4\x81 '" + kKaaT + "' nau! ",
    });
  }

  {
    // Mr. | Cat. | . | . | the cat!
    const std::string input = "Mr. Cat... the cat!";
    const Options cat = {{"1", "kat"}, {"2", kKaaT}};
    // Mr. is a sentence of its own with nothing to ask, so progress runs up to read 8, the end of
    // Cat., before the first prompt. That prompt's context starts at Cat, with the blank dropped.
    all.push_back({
        .name = "EverySentenceMarkEndsASentence",
        .words =
            [](WordsDbBuilder& w) {
              catCandidates(w);
              w.word("mr", "mist\xC9\x99r").word("the", "thuh");
            },
        .input = input,
        .promptAnswers = "1\n2\n",
        .transcript = progress(19, 1, 8) + prompt("Cat", "==>Cat<==.", cat) + kContinuing +
                      progress(19, 9, 19) + prompt("cat", "the ==>cat<==! ", cat) + kContinuing +
                      summary(0),
        .output = "Mist\xC9\x99r. Kat... thuh " + kKaaT + "! ",
    });
  }

  {
    // Every word met again is settled as at its first occurrence: the name notice, the prompt
    // and the warning come back each time, in the word's own case.
    const std::string sentence = "Bill and bill met THE cat, The Cat and zyx!";
    // Forty copies are joined by single blanks. Every copy asks again for cat and Cat, notices
    // Bill and warns about zyx, so the summary counts 40 warnings while the unknown words file
    // lists zyx once.
    const int times = 40;
    std::string input;
    std::string transcript;
    std::string output;
    std::string answers;
    const Options cat = {{"1", "kat"}, {"2", kKaaT}};
    for (int i = 0; i < times; ++i) {
      input += (i == 0 ? "" : " ") + sentence;
    }
    // The blank before each later sentence begins it, and the prompt's context drops it.
    for (int i = 0; i < times; ++i) {
      // Copy i ends at read (i+1)*(len+1)-1. With len 43, copy 1 ends at 87 and its progress
      // starts at 44, the blank before it.
      const std::size_t end = (i + 1) * (sentence.size() + 1) - 1;
      // Only the last context carries the blank that the end of the input adds.
      const std::string tail = i + 1 == times ? " " : "";
      transcript += progress(input.size(), i == 0 ? 1 : end - sentence.size(), end) +
                    nameNotice("Bill") +
                    prompt("cat", "Bill and bill met THE ==>cat<==, The Cat and zyx!" + tail, cat) +
                    kContinuing +
                    prompt("Cat", "Bill and bill met THE cat, The ==>Cat<== and zyx!" + tail, cat) +
                    kContinuing + warning("zyx");
      // Bill is kept with a notice and asks nothing here, lower-case bill becomes byl, THE becomes
      // THUH, and answers 2 then 1 give kāt and Kat.
      output +=
          std::string(i == 0 ? "" : " ") + "Bill und byl met THUH " + kKaaT + ", Thuh Kat und zyx!";
      answers += "2\n1\n";
    }
    all.push_back({
        .name = "RepeatedWordsAreSettledAsAtTheirFirstOccurrence",
        .words =
            [](WordsDbBuilder& w) {
              w.word("bill", "bil", 1, 3.0).word("bill", "byl", 0, 2.0);
              catCandidates(w);
              w.word("and", "und").word("met", "met").word("the", "thuh");
            },
        .names = 'n',
        .input = input,
        .promptAnswers = answers,
        .transcript = transcript + summary(times),
        .output = output + " ",
        .unknownWords = "zyx\n",
    });
  }

  // Answer 7 is rejected, then the answers run out at the repeated question. The run stops with
  // only the words before the prompted one written.
  all.push_back({
      .name = "InputEndingAtTheChoicePromptHalts",
      .words =
          [](WordsDbBuilder& w) {
            catCandidates(w);
            w.word("the", "thuh");
          },
      .input = "The cat sat.",
      .promptAnswers = "7\n",
      .transcript = progress(12, 1, 12) +
                    prompt("cat", "The ==>cat<== sat. ", {{"1", "kat"}, {"2", kKaaT}}) + kInvalid +
                    kInputEnded,
      .output = "Thuh ",
      .halts = true,
  });

  // The lookup cannot be prepared on this table. A whole run refuses the table at the accent
  // menu already; the words tests show the lookup's failure in a whole run.
  all.push_back({
      .name = "LookupFailureHaltsWithTheStatementAndItsCode",
      .words =
          [](WordsDbBuilder& w) {
            // The table has only the two text columns, so the query that names is_name,
            // word_version and word_weight fails. The expected message shows the statement with
            // the apostrophe of don't doubled for SQL, then SQLite's error code 1. The leading ...
            // is already written when the run stops.
            w.withColumns(WordsDbBuilder::kDefaultTable, "english_word TEXT, zorvian_word TEXT");
          },
      .input = "... Don't stop.",
      .transcript =
          progress(15, 1, 15) +
          "[ERROR] SQLite encountered an error when performing a query: SELECT zorvian_word, "
          "is_name FROM zrv_words_us_midland WHERE english_word = 'don''t' AND word_version = "
          "(SELECT MAX(word_version) FROM zrv_words_us_midland WHERE english_word = 'don''t') "
          "ORDER BY word_weight DESC;\n"
          "Error code: 1\n",
      .output = "... ",
      .halts = true,
      .inProcessOnly = true,
  });

  {
    // An OSC sequence that sets the window title, a CSI that clears the screen, DEL, a C1 control
    // (CSI as U+009B), a right-to-left override, the Arabic letter mark, a lone CR (which would
    // let the rest of the line overwrite the start) and a byte that is no UTF-8: the console
    // shows each as an escape, while a CR LF line end, a tab and ordinary UTF-8 show as they
    // are. The output file takes every byte as it came, the chosen form's too.
    const std::string input =
        "\x1b]0;owned\x07\x1b[2J cat \x7f\xC2\x9B\xE2\x80\xAE\xD8\x9C\xC3\xA9\r\n"
        "cat\r1\t\xFF!";
    // These strings are the console's view of the input around the prompted word. The control
    // bytes and the bytes of the C1 control, the override and the letter mark appear as lower-case
    // backslash-x escapes, é and the CR LF appear raw, and the lone CR appears as \x0d.
    const std::string shownBefore = "\\x1b]0;owned\\x07\\x1b[2J ";
    const std::string shownBetween = " \\x7f\\xc2\\x9b\\xe2\\x80\\xae\\xd8\\x9c\xC3\xA9\r\n";
    const std::string shownAfter = "\\x0d1\t\\xff! ";
    const std::string rlo = "\xE2\x80\xAE";
    // The options are escaped the same way, including the line feed that ends option 5.
    const Options shownOptions = {{"1", "kat"},
                                  {"2", "k\\x7fat"},
                                  {"3", "\\xc2\\x85kat"},
                                  {"4", "\\xe2\\x80\\xaetak"},
                                  {"5", kKaaT + "\\x0a"}};
    // Answers 4 and 2 write the override form and the DEL form into the output untouched, next to
    // the input's own raw bytes.
    all.push_back({
        .name = "BytesThatDriveATerminalAreEscapedInThePromptAndWrittenAsTheyAre",
        .words =
            [rlo](WordsDbBuilder& w) {
              w.word("cat", "kat", 0, 5.0)
                  .word("cat",
                        "k\x7f"
                        "at",
                        0, 4.0);
              w.word("cat", "\xC2\x85kat", 0, 3.0).word("cat", rlo + "tak", 0, 2.0);
              w.word("cat", kKaaT + "\n", 0, 1.0);
              w.word("owned", "ond").word("j", "j");
            },
        .input = input,
        .promptAnswers = "4\n2\n",
        .transcript = progress(input) +
                      prompt("cat", shownBefore + "==>cat<==" + shownBetween + "cat" + shownAfter,
                             shownOptions) +
                      kContinuing +
                      prompt("cat", shownBefore + "cat" + shownBetween + "==>cat<==" + shownAfter,
                             shownOptions) +
                      kContinuing + summary(0),
        .output = "\x1b]0;ond\x07\x1b[2J " + rlo +
                  "tak \x7f\xC2\x9B\xE2\x80\xAE\xD8\x9C\xC3\xA9\r\nk\x7f"
                  "at\r1\t\xFF! ",
    });
  }

  {
    // A sentence longer than any real one (4 KiB with its arrows) is shown as a window of 1 KiB on
    // each side of the word, with "..." where it goes on. The cuts fall inside a three-byte
    // character and move towards the word to the next whole one.
    std::string euros;
    // 1,500 euro signs make 4,500 bytes, far over the 4 KiB that is shown whole.
    for (int i = 0; i < 1500; ++i) {
      euros += "\xE2\x82\xAC";  // €
    }
    std::string shownEuros;  // 340 of them and two blanks make the 1,022 bytes next to a word
    for (int i = 0; i < 340; ++i) {
      shownEuros += "\xE2\x82\xAC";
    }
    // The three cats show the three cut cases: nothing before the first, cuts on both sides of the
    // middle one, nothing after the last.
    const std::string input = "cat  " + euros + "  cat  " + euros + "  cat!";
    const Options cat = {{"1", "kat"}, {"2", kKaaT}};
    all.push_back({
        .name = "LongSentenceIsShownAsAWindowAroundTheWord",
        .words = catCandidates,
        .input = input,
        .promptAnswers = "1\n2\n1\n",
        .transcript =
            progress(input) + prompt("cat", "==>cat<==  " + shownEuros + "...", cat) + kContinuing +
            prompt("cat", "..." + shownEuros + "  ==>cat<==  " + shownEuros + "...", cat) +
            kContinuing + prompt("cat", "..." + shownEuros + "  ==>cat<==! ", cat) + kContinuing +
            summary(0),
        .output = "kat  " + euros + "  " + kKaaT + "  " + euros + "  kat! ",
    });
  }

  {
    // The longest sentence shown whole: 4,090 bytes, 4,096 with the arrows. The same sentence
    // again, with the blank that the end of the input adds, is one byte longer and shown as a
    // window, here cut on the side after the word only.
    const std::string sentence = "cat " + std::string(4085, '1') + "!";
    // The sentence is 4 + 4085 + 1 = 4,090 bytes, or 4,096 with the six arrow bytes. The second
    // copy gains the final blank and reaches 4,097 with arrows. It loses its leading blank and is
    // cut after the word at 1 KiB: a blank, 1,023 digits, then "...".
    const std::string input = sentence + " " + sentence;
    const Options cat = {{"1", "kat"}, {"2", kKaaT}};
    all.push_back({
        .name = "SentenceOfFourKibibytesMarkedIsShownWhole",
        .words = catCandidates,
        .input = input,
        .promptAnswers = "1\n1\n",
        .transcript = progress(input.size(), 1, sentence.size()) +
                      prompt("cat", "==>cat<== " + std::string(4085, '1') + "!", cat) +
                      kContinuing + progress(input.size(), sentence.size() + 1, input.size()) +
                      prompt("cat", "==>cat<== " + std::string(1023, '1') + "...", cat) +
                      kContinuing + summary(0),
        .output = "kat " + std::string(4085, '1') + "! kat " + std::string(4085, '1') + "! ",
    });
  }

  return all;
}

}  // namespace

// Builds the progress lines the engine prints while reading characters first to last of total. A
// line is printed when the read falls less than one character past a multiple of the 5% step, or
// when it is the last character, and the percentage is read/total*100 in %g form. For example,
// total 40 gives a step of 2, so reads 2, 4, ... 40 print 5 to 100, while read 3 leaves 1.0 and is
// skipped.
std::string progress(unsigned long long total, unsigned long long first, unsigned long long last) {
  const double step = (static_cast<double>(total) / 100.0) * 5.0;
  std::string lines;
  for (unsigned long long read = first; read <= last; ++read) {
    // For totals of 20 or less the step is at most 1, so the remainder is always below 1 and every
    // read prints.
    if (std::fmod(static_cast<double>(read), step) < 1.0 || read == total) {
      char percentage[32];
      // %g keeps six significant digits and drops trailing zeros, which matches 50, 9.52381 and
      // 100 in the literal cases.
      std::snprintf(percentage, sizeof percentage, "%g",
                    static_cast<double>(read) / static_cast<double>(total) * 100.0);
      lines += progressLine(read, total, percentage);
    }
  }
  return lines;
}

// Progress lines across a whole input, from its first character to its last.
std::string progress(const std::string& input) {
  return progress(input.size(), 1, input.size());
}

std::string warning(const std::string& word) {
  return "[WARNING] Could not find a transliteration for the word: \"" + word + "\"\n";
}

// Zero warnings give the short form; any other count names the count and the unknown words file.
// The time is the literal <seconds>, so console text has to be masked before it is compared.
std::string summary(unsigned long long warnings) {
  if (warnings == 0) {
    return "\n[INFO] Transliteration completed in <seconds>s, and written to input_output.txt in "
           "the output folder.\n\n";
  }
  return "\n[INFO] Transliteration completed in <seconds>s, with " + std::to_string(warnings) +
         " warning(s), and \n"
         "written to input_output.txt in the output folder. Please check \n"
         "input_unknown_words.txt in the unknown_words folder for a list of\n"
         "words that could not be transliterated.\n\n";
}

// googletest's printing hook for parameter values; printing only the name keeps failure messages
// short.
void PrintTo(const EngineScenario& scenario, std::ostream* out) {
  *out << scenario.name;
}

const std::vector<EngineScenario>& engineScenarios() {
  // A function-local static is built on the first call only, with thread-safe initialisation, and
  // every later call returns the same vector.
  static const std::vector<EngineScenario> scenarios = makeScenarios();
  return scenarios;
}

// Returns copies of the scenarios not marked inProcessOnly, in table order; the lookup failure
// case is the one left out.
std::vector<EngineScenario> wholeRunScenarios() {
  std::vector<EngineScenario> reached;
  for (const EngineScenario& scenario : engineScenarios()) {
    if (!scenario.inProcessOnly) {
      reached.push_back(scenario);
    }
  }
  return reached;
}

// Finds the first "completed in ...s, " span and checks that the seconds inside look like a
// default float print: digits, an optional fraction and an optional exponent. A mismatch fails the
// test without stopping it. Every such span is then replaced, so "completed in 0.0123s, " becomes
// "completed in <seconds>s, ".
std::string withSecondsMasked(const std::string& consoleText) {
  static const std::regex seconds("(completed in )([^s]*)(s, )");
  std::smatch match;
  // Text with no summary skips the check, and the replace returns it unchanged.
  if (std::regex_search(consoleText, match, seconds)) {
    static const std::regex defaultFloatForm("[0-9]+(\\.[0-9]+)?(e[+-][0-9]+)?");
    EXPECT_TRUE(std::regex_match(match[2].str(), defaultFloatForm))
        << "elapsed seconds: " << match[2].str();
  }
  return std::regex_replace(consoleText, seconds, "$1<seconds>$3");
}

}  // namespace zrv::test

/*
 * Feeds text to parsePronouncingDictionary under the file name test.dict, and checks either the
 * parsed entries, shown as one summary line per word, or the error message for a bad line. Both
 * the plain CMU text layout and the JavaScript module layout are read into the same entries. A
 * separate test covers readPronouncingDictionary on a path that does not exist.
 */
#include "lexicon/cmu_dictionary.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zrv::words_tool {
namespace {

// With no error pointer, a failed parse fails the test. With one, the message is handed back, or
// an empty string on success, for the caller to compare.
std::vector<Entry> parse(const std::string& text, std::string* error = nullptr) {
  std::istringstream in(text);
  std::vector<Entry> words;
  std::string message;
  const bool ok = parsePronouncingDictionary(in, "test.dict", words, message);
  if (error != nullptr) {
    *error = ok ? "" : message;
  } else {
    EXPECT_TRUE(ok) << message;
  }
  return words;
}

// Every word with its pronunciations in order, as "word: A B | C D".
std::vector<std::string> summary(const std::vector<Entry>& words) {
  std::vector<std::string> lines;
  for (const Entry& w : words) {
    std::string line = w.word + ":";
    const char* separator = " ";
    for (const Pronunciation& p : w.pronunciations) {
      // Each reading shows its variant number before its phonemes, so "read(2) R IY1 D" appears as
      // "2 R IY1 D".
      line += separator + std::to_string(p.variant) + " " + arpabetOf(p.phones);
      separator = " | ";
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(PronouncingDictionary, ReadsTheCmuTextLayoutWithStressVariantsAndComments) {
  const auto words = parse(
      ";;; a comment line of the original dictionary\n"
      "\n"
      "READ(2)  R IY1 D\n"
      "read R EH1 D\n"
      "tis T IH1 Z\n"
      "'tis T IH1 Z\n"
      "don't D OW1 N T # a note\r\n"
      "read(3) R AY2 D\n");
  // Entries come back sorted by word, apostrophes first, and in lower case; each word's readings
  // are ordered by variant whatever their order in the text. The comment line, the blank line, the
  // trailing "# a note" and the carriage return are all dropped.
  EXPECT_EQ(summary(words), (std::vector<std::string>{
                                "'tis: 1 T IH1 Z",
                                "don't: 1 D OW1 N T",
                                "read: 1 R EH1 D | 2 R IY1 D | 3 R AY2 D",
                                "tis: 1 T IH1 Z",
                            }));
}

TEST(PronouncingDictionary, ReadsTheLayoutOfNpmsJavaScriptModule) {
  const auto words = parse(
      "/** @type {{ [word: string]: string }} */\n"
      "export const dictionary = {\n"
      "  \"'bout\": \"B AW1 T\",\n"
      "  \"aarhus(2)\": \"AA1 R HH UW0 S\",\n"
      "  \"aarhus\": \"AA2 R HH UW1 S\",\n"
      "  \"abbe\": \"AE1 B IY0 # place, french\"\n"
      "}\n");
  // The quotes, the comma and the module's own lines are stripped. "aarhus(2)" is listed first but
  // still becomes variant 2, and the note after # is dropped even inside the quotes.
  EXPECT_EQ(summary(words), (std::vector<std::string>{
                                "'bout: 1 B AW1 T",
                                "aarhus: 1 AA2 R HH UW1 S | 2 AA1 R HH UW0 S",
                                "abbe: 1 AE1 B IY0",
                            }));
}

TEST(PronouncingDictionary, ABadLineIsReportedWithItsLineNumber) {
  const std::string notAPhoneme =
      " is not a phoneme with its stress digit (vowels AA0 to UW2, consonants B to ZH)";
  struct Case {
    std::string text;
    std::string error;
  };
  // A vowel needs a stress digit of 0, 1 or 2, so AH3 fails, and a consonant must have none, so B1
  // fails. The last case shows that a repeat is found regardless of case: "A(2)" repeats "a(2)".
  const Case cases[] = {
      {"a AH0\nb B XX\n", "test.dict:2: \"XX\"" + notAPhoneme},
      {"read R EH D\n", "test.dict:1: \"EH\"" + notAPhoneme},  // a vowel needs its stress
      {"a AH3\n", "test.dict:1: \"AH3\"" + notAPhoneme},
      {"bid B1 IH1 D\n", "test.dict:1: \"B1\"" + notAPhoneme},  // a consonant takes none
      {"a AH0\n\nlonely\n", "test.dict:3: the word \"lonely\" has no phonemes"},
      {"a AH0\na(2) EY1\nA(2) EY1\n", "test.dict:3: the word \"A(2)\" is given twice"},
  };
  for (const Case& c : cases) {
    std::string error;
    parse(c.text, &error);
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(PronouncingDictionary, AMissingFileIsAnError) {
  std::vector<Entry> words;
  std::string error;
  EXPECT_FALSE(readPronouncingDictionary("/nonexistent/cmudict.dict", words, error));
  EXPECT_EQ(error, "cannot read the pronouncing dictionary /nonexistent/cmudict.dict");
}

}  // namespace
}  // namespace zrv::words_tool

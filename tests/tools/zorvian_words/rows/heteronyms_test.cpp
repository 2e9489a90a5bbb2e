/*
 * Tests the curated heteronym list: how its text is parsed, how a listed word's variant numbers
 * and bracketed readings pick and order the dictionary's pronunciations, and which errors name
 * their file and line. Small entries come from wordWithVariants, so each variant number maps to
 * one known vowel and readingsOf turns the result into plain ARPAbet strings to compare. The last
 * two tests run against the real sources from realInputs: readings must stay distinct, and the
 * respellings per accent must keep the expected order.
 */
#include "rows/heteronyms.h"

#include <gtest/gtest.h>

#include <set>

#include "real_sources.h"

namespace zrv::words_tool {
namespace {

// A symbol that fails to parse is reported as a test failure, and the default Phone is returned so
// the caller can still build its entry.
Phone phone(std::string_view symbol) {
  const auto parsed = phoneFromArpabet(symbol);
  EXPECT_TRUE(parsed.has_value()) << symbol;
  return parsed.value_or(Phone{});
}

// Variant v reads R, vowels[v - 1], D, so count must be at most four. For example, variant 2 is "R
// EH1 D" and variant 3 is "R IY1 D", which lets a test see which dictionary number a reading came
// from.
Entry wordWithVariants(std::string word, int count) {
  Entry entry{std::move(word), {}, Origin::Dictionary, {}, {}};
  const Phone vowels[] = {phone("AA1"), phone("EH1"), phone("IY1"), phone("OW1")};
  for (int v = 1; v <= count; ++v) {
    entry.pronunciations.push_back({v, {phone("R"), vowels[v - 1], phone("D")}});
  }
  return entry;
}

// A failed lookup is a test failure and yields whatever readings were gathered. Each reading
// becomes its phone names joined by single spaces, with no leading or trailing space.
std::vector<std::string> readingsOf(const HeteronymList& list, const Entry& entry) {
  std::vector<std::vector<Phone>> readings;
  std::string error;
  EXPECT_TRUE(list.readingsOf(entry, readings, error)) << error;
  std::vector<std::string> names;
  for (const std::vector<Phone>& reading : readings) {
    std::string name;
    for (const Phone& p : reading) {
      name += (name.empty() ? "" : " ") + phoneName(p);
    }
    names.push_back(name);
  }
  return names;
}

TEST(HeteronymList, ListedWordsKeepTheirReadingsInTheListedOrderOthersTheirFirst) {
  HeteronymList list;
  std::string error;
  ASSERT_TRUE(
      parseHeteronymList({"list",
                          "# comment\nread 2 1\n\nlead 1  # one reading: replaces the first\n"
                          "rod\t3 [R AW1 D]   1\n"},
                         list, error))
      << error;
  struct Case {
    Entry entry;
    std::vector<std::string> readings;
  };
  // "read 2 1" gives variant 2 (EH1) then variant 1 (AA1). "lead 1" keeps one reading, even though
  // three exist. "rod" mixes its variant 3 (IY1), the bracketed AW1 reading and variant 1, in the
  // order the line lists them.
  const Case cases[] = {
      {wordWithVariants("read", 2), {"R EH1 D", "R AA1 D"}},
      {wordWithVariants("lead", 3), {"R AA1 D"}},
      {wordWithVariants("rod", 3), {"R IY1 D", "R AW1 D", "R AA1 D"}},
      {wordWithVariants("the", 2), {"R AA1 D"}},  // not listed: the dictionary's first
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readingsOf(list, c.entry), c.readings) << c.entry.word;
  }
  // Only the three listed words are counted; comments and blank lines add nothing.
  EXPECT_EQ(list.size(), 3u);
}

TEST(HeteronymList, AReadingTheDictionaryLacksIsAnErrorNamingTheLine) {
  HeteronymList list;
  std::string error;
  ASSERT_TRUE(parseHeteronymList({"heteronyms.txt", "read 1\n\nlive 2 3\n"}, list, error));
  std::vector<std::vector<Phone>> readings;
  EXPECT_FALSE(list.readingsOf(wordWithVariants("live", 2), readings, error));
  EXPECT_EQ(error, "heteronyms.txt:3: the dictionary has no reading 3 of \"live\"");
  // missingWord reports the first listed word absent from the given entries, with that word's
  // line, and returns an empty string once every listed word is present.
  EXPECT_EQ(list.missingWord({wordWithVariants("live", 3)}),
            "heteronyms.txt:1: \"read\" is not in the dictionary");
  EXPECT_EQ(list.missingWord({wordWithVariants("live", 3), wordWithVariants("read", 1)}), "");
}

TEST(HeteronymList, ABadLineIsReportedWithItsLineNumber) {
  struct Case {
    std::string_view text;
    std::string error;
  };
  const Case cases[] = {
      {"read x\n", "list:1: \"x\" is not a variant number"},
      {"read 1\nlead 0\n", "list:2: \"0\" is not a variant number"},
      {"read\n", "list:1: the word \"read\" has no readings"},
      {"read 1\n# again\nread 2\n", "list:3: the word \"read\" is listed twice"},
      {"does 1 [D OW1 Z\n", "list:1: a reading in brackets has no closing bracket"},
      {"does [D OW Z]\n", "list:1: \"OW\" is not a phoneme with its stress digit"},
      {"does 1 []\n", "list:1: an empty reading"},
  };
  // Each case parses into a fresh list, so a failure in one case cannot leave entries behind for
  // the next.
  for (const Case& c : cases) {
    HeteronymList list;
    std::string error;
    EXPECT_FALSE(parseHeteronymList({"list", std::string(c.text)}, list, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// The curated list against the dictionary it was made for: a reading listed twice, or two
// numbers that an update of the dictionary made alike, would ask a question with one answer.
TEST(HeteronymList, EveryBuiltInHeteronymWithSeveralReadingsHasThemAllDistinct) {
  const BuildInputs& inputs = test::realInputs();
  ASSERT_GT(inputs.heteronyms.size(), 0u);
  std::size_t asking = 0;
  for (const Entry& entry : inputs.lexicon.entries) {
    if (!inputs.heteronyms.contains(entry.word)) {
      continue;
    }
    std::vector<std::vector<Phone>> readings;
    std::string error;
    ASSERT_TRUE(inputs.heteronyms.readingsOf(entry, readings, error)) << error;
    std::set<std::string> distinct;
    for (const std::vector<Phone>& reading : readings) {
      // The trailing space is added after every phone alike, so it never makes two equal readings
      // look distinct.
      std::string arpabet;
      for (const Phone& p : reading) {
        arpabet += phoneName(p) + " ";
      }
      distinct.insert(arpabet);
    }
    EXPECT_EQ(distinct.size(), readings.size()) << entry.word;
    // This counts the words that really ask a question, so the test cannot pass on a list where
    // every word has one reading.
    asking += readings.size() > 1;
  }
  EXPECT_GT(asking, 0u);
}

// The candidates of the real database come in the order of how common each reading is in ordinary
// text, not in the dictionary's order; a reading almost nobody means asks no question (lower as
// "lour", putting as putt, bases of basis, entrance "to enchant", axes of axis), and the words that
// are no heteronyms ask nothing.
TEST(HeteronymList, TheBuiltInListKeepsOnlyCommonReadingsTheCommonestFirst) {
  const BuildInputs& inputs = test::realInputs();
  struct Case {
    std::string_view word;
    std::vector<std::string> midland;  // US Midland
    std::vector<std::string> rp;       // UK RP, where given
  };
  const Case cases[] = {
      {"use", {"yūz", "yūs"}, {"yūz", "yūs"}},
      {"lives", {"laivz", "livz"}, {"laivz", "livz"}},
      {"wind", {"wind", "waind"}, {"wind", "waind"}},
      {"read", {"rīd", "red"}, {"rīd", "red"}},
      {"tears", {"tirz", "terz"}, {"tiuz", "tէz"}},
      {"desert", {"dezurt", "dizurt"}, {"dezut", "dizůt"}},
      {"wound", {"wūnd", "waund"}, {"wūnd", "waund"}},
      {"perfect", {"purfikt", "purfekt"}, {"půfikt", "pufekt"}},
      {"live", {"liv"}, {"liv"}},
      {"lead", {"līd"}, {"līd"}},
      {"bass", {"bēs"}, {"bēs"}},
      {"sow", {"sō"}, {"sō"}},
      {"putting", {"púɾiŋ"}, {"pútiŋ"}},
      {"lower", {"lōur"}, {"lōu"}},
      {"bases", {"bēsuz"}, {"bēsiz"}},
      {"entrance", {"entruns"}, {"entruns"}},
      {"axes", {"aksiz"}, {"aksiz"}},
      {"the", {"dhu"}, {}},
      {"a", {"u"}, {}},
      {"does", {"duz"}, {}},
  };
  // An empty rp list means UK RP is not checked for that word.
  for (const Case& c : cases) {
    EXPECT_EQ(spellingsIn(inputs, c.word, test::accentLabelled("US Midland")), c.midland) << c.word;
    if (!c.rp.empty()) {
      EXPECT_EQ(spellingsIn(inputs, c.word, test::accentLabelled("UK RP")), c.rp) << c.word;
    }
  }
}

}  // namespace
}  // namespace zrv::words_tool

/*
 * These tests check how the morphology generator turns a small dictionary and word lists into new
 * entries, how lookupKey normalises a spelling, and how LetterToSound reads and applies letter
 * trees. Most tests build a Sources value with smallSources, sometimes swap in a changed
 * Dictionary, call generateForms, and then inspect the resulting Generation. That Generation
 * carries either an error message or a list of forms sorted by word. expectForms checks each
 * expected form's base, rule, origin and pronunciations. The last test runs the same checks on the
 * real data from real_sources.h.
 */
#include "lexicon/morphology.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lexicon/letter_to_sound.h"
#include "real_sources.h"

namespace zrv::words_tool::morphology {
namespace {

// Dereferences the parse result without checking it, so every text given here must be valid
// ARPAbet with stress digits.
Phones phones(std::string_view text) {
  return *phonesFromArpabet(text);
}

// Turns phones back into ARPAbet text, so pronunciations can be compared as strings such as "K AE1
// T S".
std::string joined(const Phones& p) {
  return arpabetOf(p);
}

/// A test dictionary: words with their readings, most common first, as sorted entries for the
/// generator.
struct Dictionary {
  // Keyed by std::map, so sorted() emits entries in byte order of the word, with each word's
  // readings kept in their listed order.
  std::map<std::string, std::vector<Phones>> words;
  // Storage behind the pointer that sorted() returns; Sources keeps only that pointer, so this
  // Dictionary must outlive every generateForms call made with it.
  std::vector<Entry> entries;

  // Like std::map, a new word gets an empty reading list that the caller then fills or assigns.
  std::vector<Phones>& operator[](const std::string& word) { return words[word]; }
  /// The entries of the words as they stand now; valid until the next call.
  const std::vector<Entry>* sorted() {
    // Rebuilt from scratch on each call; without the clear, a second call would append every word
    // again.
    entries.clear();
    for (const auto& [word, readings] : words) {
      // Every entry is marked Origin::Dictionary, which lets expectForms tell dictionary entries
      // apart from generated ones.
      Entry entry{word, {}, Origin::Dictionary, {}, {}};
      for (const Phones& reading : readings) {
        // Readings are numbered from 1 in list order: "want" gets 1 for W AA1 N T and 2 for W AO1
        // N T.
        entry.pronunciations.push_back(
            {static_cast<int>(entry.pronunciations.size()) + 1, reading});
      }
      entries.push_back(std::move(entry));
    }
    return &entries;
  }
};

/// A dictionary from lines "word PHONES | PHONES" (alternatives most common first).
Dictionary dictionaryOf(std::initializer_list<std::string_view> lines) {
  Dictionary d;
  for (std::string_view line : lines) {
    // Each line must have a space after the word; everything after that first space is the
    // pronunciation text.
    const std::size_t space = line.find(' ');
    std::string word(line.substr(0, space));
    std::string_view rest = line.substr(space + 1);
    for (std::size_t bar; (bar = rest.find('|')) != std::string_view::npos;
         rest = rest.substr(bar + 1)) {
      d[word].push_back(phones(rest.substr(0, bar)));
    }
    d[word].push_back(phones(rest));
  }
  return d;
}

// A linear search by exact word; nullptr lets tests assert that a spelling produced no form.
const Entry* find(const Generation& g, std::string_view word) {
  auto it =
      std::find_if(g.forms.begin(), g.forms.end(), [&](const Entry& f) { return f.word == word; });
  return it == g.forms.end() ? nullptr : &*it;
}

// Parsed once and shared by every test; tests that add words copy it first, so the additions stay
// local to that test.
Dictionary& smallDictionary() {
  static Dictionary d = dictionaryOf({
      "cat K AE1 T",
      "dog D AO1 G",
      "horse HH AO1 R S",
      "box B AA1 K S",
      "church CH ER1 CH",
      "city S IH1 T IY0",
      "wolf W UH1 L F",
      "knife N AY1 F",
      "potato P AH0 T EY1 T OW2",
      "walk W AO1 K",
      "want W AA1 N T | W AO1 N T",
      "play P L EY1",
      "stop S T AA1 P",
      "hope HH OW1 P",
      "hop HH AA1 P",
      "carry K AE1 R IY0",
      "visit V IH1 Z AH0 T",
      "begin B IH0 G IH1 N",
      "panic P AE1 N IH0 K",
      "die D AY1",
      "see S IY1",
      "big B IH1 G",
      "happy HH AE1 P IY0",
      "late L EY1 T",
      "simple S IH1 M P AH0 L",
      "know N OW1",
      "knowing N OW1 IH0 NG",
      "make M EY1 K",
      "making M EY1 K IH0 NG",
      "come K AH1 M",
      "coming K AH1 M IH0 NG",
      "go G OW1",
      "going G OW1 IH0 NG",
      "doing D UW1 IH0 NG",
      "say S EY1",
      "saying S EY1 IH0 NG",
      "said S EH1 D",
      "cry K R AY1",
      "crying K R AY1 IH0 NG",
      "cried K R AY1 D",
      "forget F ER0 G EH1 T",
      "forgetting F ER0 G EH1 T IH0 NG",
      "morn M AO1 R N",
      "morning M AO1 R N IH0 NG",
      "color K AH1 L ER0",
      "favored F EY1 V ER0 D",
      "organize AO1 R G AH0 N AY2 Z",
      "organization AO2 R G AH0 N AH0 Z EY1 SH AH0 N",
      "center S EH1 N T ER0",
      "travel T R AE1 V AH0 L",
      "traveled T R AE1 V AH0 L D",
      "defense D IH0 F EH1 N S",
      "catalog K AE1 T AH0 L AO2 G",
      "program P R OW1 G R AE2 M",
      "gray G R EY1",
      "still S T IH1 L",
      "kind K AY1 N D",
      "gentle JH EH1 N T AH0 L",
      "basic B EY1 S IH0 K",
      "refill R IY1 F IH0 L",
      "modified M AA1 D AH0 F AY2 D",
      "copy K AA1 P IY0",
      "left L EH1 F T",
      "stiled S T AY1 L D",
      "parenthesis P ER0 EH1 N TH AH0 S IH0 S",
      "parenthesized P ER0 EH1 N TH AH0 S AY2 Z D",
      "have HH AE1 V",
      "do D UW1",
      "did D IH1 D",
      "'tis T IH1 Z",
      "'em AH0 M",
      "em EH1 M",
  });
  return d;
}

// listWords are the spellings a form may be emitted for. The file names given here appear in the
// error messages that BadDataLinesAreNamedWithTheirFileAndLine expects.
Sources smallSources(std::vector<std::string> listWords) {
  Sources s;
  s.dictionary = smallDictionary().sorted();
  s.listWords = std::move(listWords);
  // A line with a form, a base and a pronunciation adds that form as written (hath, didst). A bare
  // word names a verb, and text after # is a comment.
  s.archaicForms = {"archaic.txt",
                    "# form base pronunciation\nhath have HH AE1 TH\n"
                    "didst did D IH1 D S T  # the past with -st\nknow\ncome\n"
                    "go\nmake\ndo\nsay\nforget\n"};
  s.britishSpellings = {"british.txt", "grey gray\n"};
  return s;
}

// One expected form: its spelling, the base it was derived from, the rule's name, and its
// pronunciations in order.
struct Case {
  std::string word;
  std::string base;
  std::string_view rule;
  std::vector<std::string> pronunciations;
};

// Forms that are not listed in cases are not checked, so a test that must rule out a form asserts
// find(...) == nullptr itself.
void expectForms(const Generation& g, const std::vector<Case>& cases) {
  // An ASSERT in a void helper returns only from the helper, but the test is still marked failed,
  // and no case is checked against a failed generation.
  ASSERT_EQ(g.error, "");
  for (const Case& c : cases) {
    // Each failure below is labelled with the word being checked.
    SCOPED_TRACE(c.word);
    const Entry* f = find(g, c.word);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->base, c.base);
    EXPECT_EQ(f->rule, c.rule);
    std::vector<std::string> got;
    EXPECT_EQ(f->origin, Origin::GeneratedForm);
    for (const Pronunciation& p : f->pronunciations) {
      got.push_back(joined(p.phones));
    }
    EXPECT_EQ(got, c.pronunciations);
  }
}

// The cases show pronunciation taken from the base: a voiced ending gives Z (dogs) and a sibilant
// gives IH0 Z (horses). A generated form can itself be a base, as walkers comes from walker. A
// compound demotes the second word's stress, so left's EH1 becomes EH2 in copyleft.
TEST(Morphology, InflectionsTakeTheirSoundFromTheBaseAndTheirSpellingFromTheList) {
  const std::vector<Case> cases = {
      {"cats", "cat", kPluralRule, {"K AE1 T S"}},
      {"dogs", "dog", kPluralRule, {"D AO1 G Z"}},
      {"horses", "horse", kPluralRule, {"HH AO1 R S IH0 Z"}},
      {"boxes", "box", kPluralRule, {"B AA1 K S IH0 Z"}},
      {"churches", "church", kPluralRule, {"CH ER1 CH IH0 Z"}},
      {"cities", "city", kPluralRule, {"S IH1 T IY0 Z"}},
      {"wolves", "wolf", kPluralRule, {"W UH1 L V Z"}},
      {"knives", "knife", kPluralRule, {"N AY1 V Z"}},
      {"potatoes", "potato", kPluralRule, {"P AH0 T EY1 T OW2 Z"}},
      {"walked", "walk", kPastRule, {"W AO1 K T"}},
      {"wanted", "want", kPastRule, {"W AA1 N T IH0 D", "W AO1 N T IH0 D"}},
      {"played", "play", kPastRule, {"P L EY1 D"}},
      {"stopped", "stop", kPastRule, {"S T AA1 P T"}},
      {"hoped", "hope", kPastRule, {"HH OW1 P T"}},
      {"hopped", "hop", kPastRule, {"HH AA1 P T"}},
      {"carried", "carry", kPastRule, {"K AE1 R IY0 D"}},
      {"visited", "visit", kPastRule, {"V IH1 Z AH0 T IH0 D"}},
      {"panicked", "panic", kPastRule, {"P AE1 N IH0 K T"}},
      {"hoping", "hope", kIngRule, {"HH OW1 P IH0 NG"}},
      {"stopping", "stop", kIngRule, {"S T AA1 P IH0 NG"}},
      {"beginning", "begin", kIngRule, {"B IH0 G IH1 N IH0 NG"}},
      {"visiting", "visit", kIngRule, {"V IH1 Z AH0 T IH0 NG"}},
      {"dying", "die", kIngRule, {"D AY1 IH0 NG"}},
      {"seeing", "see", kIngRule, {"S IY1 IH0 NG"}},
      {"bigger", "big", kComparativeRule, {"B IH1 G ER0"}},
      {"later", "late", kComparativeRule, {"L EY1 T ER0"}},
      {"simpler", "simple", kComparativeRule, {"S IH1 M P L ER0"}},
      {"happiest", "happy", kSuperlativeRule, {"HH AE1 P IY0 IH0 S T"}},
      {"biggest", "big", kSuperlativeRule, {"B IH1 G IH0 S T"}},
      {"walker", "walk", kComparativeRule, {"W AO1 K ER0"}},
      {"walkers", "walker", kPluralRule, {"W AO1 K ER0 Z"}},
      {"kindness", "kind", kNessRule, {"K AY1 N D N AH0 S"}},
      {"happiness", "happy", kNessRule, {"HH AE1 P IY0 N AH0 S"}},
      {"gently", "gentle", kLyRule, {"JH EH1 N T L IY0"}},
      {"basically", "basic", kLyRule, {"B EY1 S IH0 K L IY0"}},
      {"happily", "happy", kLyRule, {"HH AE1 P IY0 L IY0"}},
      {"hopeless", "hope", kLessRule, {"HH OW1 P L AH0 S"}},
      {"hopeful", "hope", kFulRule, {"HH OW1 P F AH0 L"}},
      {"refillable", "refill", kAbleRule, {"R IY1 F IH0 L AH0 B AH0 L"}},
      {"unmodified", "modified", kPrefixRule, {"AH0 N M AA1 D AH0 F AY2 D"}},
      {"copyleft", "left", kCompoundRule, {"K AA1 P IY0 L EH2 F T"}},
  };
  // A prefix or a compound joins words the lists hold.
  std::vector<std::string> list = {"modified", "copy", "left"};
  // Each expected word is added to the list, because a form is only generated for a spelling the
  // lists hold.
  for (const Case& c : cases) {
    list.push_back(c.word);
  }
  expectForms(generateForms(smallSources(list)), cases);
}

// Misspellings such as hopeed or stoped, where no rule writes that spelling, must yield nothing
// even though they are listed.
TEST(Morphology, SpellingsTheRulesWouldNotWriteGetNoForm) {
  // hoped is hope's, never hop's; visit does not double; big does.
  const Generation g =
      generateForms(smallSources({"hopeed", "visitted", "biger", "cityes", "dogses", "stoped"}));
  ASSERT_EQ(g.error, "");
  for (std::string_view word : {"hopeed", "visitted", "biger", "cityes", "dogses", "stoped"}) {
    EXPECT_EQ(find(g, word), nullptr) << word;
  }
}

// The possessive ending follows the base's last sound as the plural does: S after T, Z after G,
// IH0 Z after S.
TEST(Morphology, PossessivesFollowTheSoundOfTheirBase) {
  expectForms(generateForms(smallSources({"cat's", "dog's", "horse's", "cats'", "Colour's"})),
              {
                  {"cat's", "cat", kPossessiveRule, {"K AE1 T S"}},
                  {"dog's", "dog", kPossessiveRule, {"D AO1 G Z"}},
                  {"horse's", "horse", kPossessiveRule, {"HH AO1 R S IH0 Z"}},
                  // The program drops the trailing apostrophe, so cats' is looked up as cats.
                  {"cats", "cat", kPluralRule, {"K AE1 T S"}},
                  {"colour's", "colour", kPossessiveRule, {"K AH1 L ER0 Z"}},
              });
}

// Pattern-based British spellings (our, ise, re, ll, ce, ogue, mme) get kBritishRule; grey comes
// only from british.txt and gets kBritishListRule. Inflections of a British form take that form as
// their base, as colours comes from colour.
TEST(Morphology, BritishSpellingsTakeTheAmericanPronunciation) {
  expectForms(
      generateForms(smallSources({"colour", "colours", "favoured", "organise", "organisation",
                                  "organisations", "centre", "travelled", "defence", "catalogue",
                                  "programme", "grey", "greys"})),
      {
          {"colour", "color", kBritishRule, {"K AH1 L ER0"}},
          {"colours", "colour", kPluralRule, {"K AH1 L ER0 Z"}},
          {"favoured", "favored", kBritishRule, {"F EY1 V ER0 D"}},
          {"organise", "organize", kBritishRule, {"AO1 R G AH0 N AY2 Z"}},
          {"organisation", "organization", kBritishRule, {"AO2 R G AH0 N AH0 Z EY1 SH AH0 N"}},
          {"organisations", "organisation", kPluralRule, {"AO2 R G AH0 N AH0 Z EY1 SH AH0 N Z"}},
          {"centre", "center", kBritishRule, {"S EH1 N T ER0"}},
          {"travelled", "traveled", kBritishRule, {"T R AE1 V AH0 L D"}},
          {"defence", "defense", kBritishRule, {"D IH0 F EH1 N S"}},
          {"catalogue", "catalog", kBritishRule, {"K AE1 T AH0 L AO2 G"}},
          {"programme", "program", kBritishRule, {"P R OW1 G R AE2 M"}},
          {"grey", "gray", kBritishListRule, {"G R EY1"}},
          {"greys", "grey", kPluralRule, {"G R EY1 Z"}},
      });
}

// stilled is on both lists, so the past of still wins; parenthesised and travelled are only on the
// British list, so they are read as British spellings first.
TEST(Morphology, AWordOnlyTheBritishListHoldsIsReadAsABritishSpellingFirst) {
  Sources s = smallSources({"stilled"});
  s.britishListWords = {"parenthesised", "stilled", "travelled"};
  expectForms(
      generateForms(s),
      {
          {"parenthesised", "parenthesized", kBritishRule, {"P ER0 EH1 N TH AH0 S AY2 Z D"}},
          {"stilled", "still", kPastRule, {"S T IH1 L D"}},
          {"travelled", "traveled", kBritishRule, {"T R AE1 V AH0 L D"}},
      });
  // Where the American list has it too, the suffix reading comes first.
  expectForms(generateForms(smallSources({"parenthesised"})),
              {{"parenthesised", "parenthesis", kPastRule, {"P ER0 EH1 N TH AH0 S IH0 S T"}}});
}

// The expected forms show that -eth and -est add IH0 TH and IH0 S T to the base. A final y becomes
// ie (crieth), and a doubled consonant carries over from the -ing spelling (forgetteth).
TEST(Morphology, ArchaicFormsOfVerbs) {
  const Generation g =
      generateForms(smallSources({"know", "make", "come", "go", "say", "cry", "forget", "forgets",
                                  "forgot", "morn", "morns", "cat", "cats", "do", "did"}));
  expectForms(g, {
                     {"knoweth", "know", kArchaicEthRule, {"N OW1 IH0 TH"}},
                     {"knowest", "know", kArchaicEstRule, {"N OW1 IH0 S T"}},
                     {"maketh", "make", kArchaicEthRule, {"M EY1 K IH0 TH"}},
                     {"cometh", "come", kArchaicEthRule, {"K AH1 M IH0 TH"}},
                     {"goeth", "go", kArchaicEthRule, {"G OW1 IH0 TH"}},
                     {"doeth", "do", kArchaicEthRule, {"D UW1 IH0 TH"}},
                     {"sayest", "say", kArchaicEstRule, {"S EY1 IH0 S T"}},
                     {"crieth", "cry", kArchaicEthRule, {"K R AY1 IH0 TH"}},
                     {"forgetteth", "forget", kArchaicEthRule, {"F ER0 G EH1 T IH0 TH"}},
                     {"hath", "have", kArchaicListRule, {"HH AE1 TH"}},
                     {"didst", "did", kArchaicListRule, {"D IH1 D S T"}},
                 });
  // Neither morning nor cats makes a verb: morn has no -ed form and no verb line, cat no -ing.
  EXPECT_EQ(find(g, "morneth"), nullptr);
  // Both the doubled and the plain spelling are checked, so neither way of building a -eth form
  // from cat can slip through.
  EXPECT_EQ(find(g, "catteth"), nullptr);
  EXPECT_EQ(find(g, "cateth"), nullptr);
}

// Adds dictionary words that the rules would otherwise generate, with different readings for
// knoweth and colour. No generated form may share a word with the dictionary, and cats, which the
// dictionary lacks, must still appear.
TEST(Morphology, AGeneratedFormNeverReplacesOrDuplicatesADictionaryEntry) {
  Dictionary d = smallDictionary();
  d["hoped"] = {phones("HH OW1 P T")};
  d["knoweth"] = {phones("N OW1 EH0 TH")};
  d["hath"] = {phones("HH AE1 TH")};
  d["colour"] = {phones("K AH1 L AW0 R")};
  Sources s = smallSources({"hoped", "colour", "know", "cats"});
  // Points the sources at this copy's entries, so d must stay alive through generateForms below.
  s.dictionary = d.sorted();
  const Generation g = generateForms(s);
  ASSERT_EQ(g.error, "");
  for (const Entry& f : g.forms) {
    EXPECT_EQ(d.words.count(f.word), 0u) << f.word;
  }
  EXPECT_NE(find(g, "cats"), nullptr);
  EXPECT_TRUE(std::is_sorted(g.forms.begin(), g.forms.end(),
                             [](const auto& a, const auto& b) { return a.word < b.word; }));
}

TEST(Morphology, EntriesKeyedWithAnEdgeApostropheGetTheKeyTheProgramLooksUp) {
  const Generation g = generateForms(smallSources({}));
  // 'tis cannot be looked up under its own spelling, so a generated entry keyed tis carries the
  // dictionary reading, with the original entry as its base.
  expectForms(g, {{"tis", "'tis", kLookupKeyRule, {"T IH1 Z"}}});
  // em is a dictionary word already (the letter), so 'em adds nothing under it.
  EXPECT_EQ(find(g, "em"), nullptr);
}

// The cases show lookupKey lower-casing the word and dropping one apostrophe from each edge
// ("''a''" gives "'a'"). A word with a period, a hyphen or a byte outside a–z gets an empty key.
TEST(Morphology, LookupKeysFollowTheProgramsScanner) {
  const std::pair<std::string, std::string> cases[] = {
      {"Cat's", "cat's"}, {"'tis", "tis"}, {"dogs'", "dogs"}, {"'a'", "a"},
      {"''a''", "'a'"},   {"a.d.", ""},    {"x-ray", ""},     {"Bogot\xc3\xa1", ""},
  };
  for (const auto& [word, key] : cases) {
    EXPECT_EQ(lookupKey(word), key) << word;
  }
}

TEST(Morphology, BadDataLinesAreNamedWithTheirFileAndLine) {
  struct BadCase {
    std::string archaic;
    std::string british;
    std::string error;
  };
  const BadCase cases[] = {
      {"# ok\nhath have HH AE1 TH\nhast have\n", "",
       "archaic.txt:3: expected a form, its base and its pronunciation, or a verb alone"},
      {"hath hove HH AE1 TH\n", "", "archaic.txt:1: the base \"hove\" is not in the dictionary"},
      {"hath have HH AE TH\n", "",
       "archaic.txt:1: \"AE\" is not an ARPAbet phoneme with its stress digit"},
      {"hath have HH AE1 Q\n", "",
       "archaic.txt:1: \"Q\" is not an ARPAbet phoneme with its stress digit"},
      {"Hath have HH AE1 TH\n", "", "archaic.txt:1: \"Hath\" is not a lower-case word of letters"},
      {"\nknow\nknow\n", "", "archaic.txt:3: the verb \"know\" is listed twice"},
      {"knaw\n", "", "archaic.txt:1: the base \"knaw\" is not in the dictionary"},
      {"", "grey\n", "british.txt:1: expected a British spelling and its American spelling"},
      {"", "grey gray extra\n",
       "british.txt:1: expected a British spelling and its American spelling"},
      {"", "grey grey\n", "british.txt:1: the base \"grey\" is not in the dictionary"},
      {"", "grey gray\n\ngrey gray\n",
       "british.txt:3: the British spelling \"grey\" is listed twice"},
      {"", "gr-ey gray\n", "british.txt:1: \"gr-ey\" is not a lower-case word of letters"},
  };
  // Only the texts are replaced, so the file names stay archaic.txt and british.txt for the
  // messages.
  for (const BadCase& c : cases) {
    Sources s = smallSources({"cats"});
    s.archaicForms.text = c.archaic;
    s.britishSpellings.text = c.british;
    const Generation g = generateForms(s);
    EXPECT_EQ(g.error, c.error);
    EXPECT_TRUE(g.forms.empty());
  }
}

// A tree per letter in festival's layout: c is /tʃ/ before h, whose own tree is then silent;
// x is /ks/ where the letter two before it lies beyond the edge mark "#" ("0"), else /gz/.
constexpr std::string_view kSmallLetterToSoundRules = R"(;;; comment
(set! cmu_lts_rules '(
(a (((ax0 0.4) (ae1 0.6) ae1)))
(c
 ((n.name is h)
  (((ch 1) ch))
  (((k 1) k))))
(h
 ((p.name is c)
  (((_epsilon_ 1) _epsilon_))
  (((hh 1) hh))))
(t (((t 1) t)))
(x
 ((p.p.name is 0)
  (((k-s 1) k-s))
  (((g-z 1) g-z))))
))
)";

// Traced: in "chat", c sees h next and gives CH, h sees c before it and is silent, and a takes the
// leaf's final symbol ae1. In "x", two before x lies beyond "#", giving K S; in "ax" it is "#"
// itself, giving G Z. "dog" has letters without trees, so it yields nothing.
TEST(LetterToSound, EachLetterFollowsItsTreeAndItsNeighbours) {
  LetterToSound lts;
  std::string error;
  // The file name is used only to prefix error messages, as "rules.scm:2: ...".
  ASSERT_TRUE(lts.parse(kSmallLetterToSoundRules, "rules.scm", error)) << error;
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"chat", "CH AE1 T"}, {"cat", "K AE1 T"}, {"hat", "HH AE1 T"}, {"tax", "T AE1 G Z"},
      {"x", "K S"},         {"ax", "AE1 G Z"},  {"dog", ""},
  };
  for (const auto& [word, sound] : cases) {
    EXPECT_EQ(joined(lts.pronounce(word)), sound) << word;
  }
}

// Each failed parse gives a message with file and line and leaves the LetterToSound empty, with no
// half-read trees.
TEST(LetterToSound, MalformedRulesAreNamedWithTheirLine) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"(set! cmu_lts_rules '(\n(a ((q.name is b) (((t 1) t)) (((t 1) t))))\n))",
       "rules.scm:2: expected a feature such as p.name or n.n.name"},
      {"(set! cmu_lts_rules '(\n(ab (((t 1) t)))\n))",
       "rules.scm:2: expected a letter from a to z"},
      {"(set! cmu_lts_rules '(\n(a (((t 1) t)))\n", "rules.scm:3: expected \")\""},
      {"", "rules.scm:1: expected \"(\""},
  };
  for (const auto& [text, message] : cases) {
    LetterToSound lts;
    std::string error;
    EXPECT_FALSE(lts.parse(text, "rules.scm", error));
    EXPECT_EQ(error, message);
    // Checks that the half-read trees of a failed parse are discarded.
    EXPECT_TRUE(lts.empty());
  }
}

// manageability shows the stress moving: the base's AE1 drops to AE2 and the new IH1 before L
// carries primary stress. manor gets no form, because the list has no maning that would make it an
// agent of mane.
TEST(Morphology, AgentiveOrAndAbilityComeFromTheirVerbAndTheirAble) {
  Dictionary d = smallDictionary();
  d["locate"] = {phones("L OW1 K EY2 T")};
  d["manageable"] = {phones("M AE1 N IH0 JH AH0 B AH0 L")};
  d["mane"] = {phones("M EY1 N")};
  // "manor" is no agent of "mane": no "maning" is known.
  Sources s =
      smallSources({"locate", "locating", "locator", "locators", "manageability", "mane", "manor"});
  s.dictionary = d.sorted();
  const Generation g = generateForms(s);
  expectForms(
      g,
      {
          {"locator", "locate", kAgentRule, {"L OW1 K EY2 T ER0"}},
          {"locators", "locator", kPluralRule, {"L OW1 K EY2 T ER0 Z"}},
          {"manageability", "manageable", kAbilityRule, {"M AE2 N IH0 JH AH0 B IH1 L AH0 T IY0"}},
      });
  EXPECT_EQ(find(g, "manor"), nullptr);
}

// The larger list's words come only from the productive rules: the inflections alone of a list
// word, un-, other prefixes and compounds would bring in tens of thousands of rare forms.
TEST(Morphology, ALargerListsWordsComeOnlyFromTheProductiveRules) {
  // The large list may only yield prefixed forms of dictionary or list words, plurals of known
  // forms, and -ability of a rule-made -able.
  Dictionary d = smallDictionary();
  d["license"] = {phones("L AY1 S AH0 N S")};
  d["licenses"] = {phones("L AY1 S AH0 N S IH0 Z")};
  d["licensing"] = {phones("L AY1 S AH0 N S IH0 NG")};
  d["licensed"] = {phones("L AY1 S AH0 N S T")};
  d["licensor"] = {phones("L AY1 S AH0 N S ER0")};
  d["commercial"] = {phones("K AH0 M ER1 SH AH0 L")};
  d["merchant"] = {phones("M ER1 CH AH0 N T")};
  d["house"] = {phones("HH AW1 S")};
  d["boat"] = {phones("B OW1 T")};
  Sources s = smallSources({"license", "licenses", "licensing", "licensed", "commercial",
                            "merchant", "house", "boat", "cat", "kind"});
  s.dictionary = d.sorted();
  // cats, unkind, dislicense and houseboat would need inflection, un-, dis- or compounding of a
  // large-list word. licensor is already in the dictionary, and affero has no base, so each must
  // produce nothing.
  s.largeListWords = {"relicensing",     "sublicenses", "noncommercial", "licensors",
                      "merchantability", "sublicensed", "cats",          "unkind",
                      "dislicense",      "houseboat",   "licensor",      "affero",
                      "Relicense"};
  const Generation g = generateForms(s);
  expectForms(g, {
                     {"relicensing", "licensing", kPrefixRule, {"R IY0 L AY1 S AH0 N S IH0 NG"}},
                     {"sublicenses", "licenses", kPrefixRule, {"S AH2 B L AY1 S AH0 N S IH0 Z"}},
                     {"noncommercial", "commercial", kPrefixRule, {"N AA2 N K AH0 M ER1 SH AH0 L"}},
                     {"licensors", "licensor", kPluralRule, {"L AY1 S AH0 N S ER0 Z"}},
                     // -ability of the -able the rules make from merchant
                     {"merchantability",
                      "merchantable",
                      kAbilityRule,
                      {"M ER2 CH AH0 N T AH0 B IH1 L AH0 T IY0"}},
                     // a prefixed past: the prefix on the list's past
                     {"sublicensed", "licensed", kPrefixRule, {"S AH2 B L AY1 S AH0 N S T"}},
                     // a capitalised entry is looked up lower-cased all the same
                     {"relicense", "license", kPrefixRule, {"R IY0 L AY1 S AH0 N S"}},
                 });
  // When an unwanted form appears, the message names the base and the rule that made it.
  for (const char* absent : {"cats", "unkind", "dislicense", "houseboat", "licensor", "affero"}) {
    const Entry* f = find(g, absent);
    EXPECT_EQ(f, nullptr) << absent << " from " << (f ? f->base : "") << " by "
                          << (f ? f->rule : "");
  }
}

// chat is in no dictionary, so letter to sound reads it, and chat's takes that reading as its base
// plus the possessive S. cats still comes from the plural rule.
TEST(Morphology, LetterToSoundTakesOnlyTheListWordsNoRuleDerives) {
  Sources s = smallSources({"chat", "chat's", "cats"});
  s.letterToSoundRules = {"rules.scm", std::string(kSmallLetterToSoundRules)};
  expectForms(generateForms(s), {
                                    {"chat", "chat", kLetterToSoundRule, {"CH AE1 T"}},
                                    {"chat's", "chat", kLetterToSoundRule, {"CH AE1 T S"}},
                                    {"cats", "cat", kPluralRule, {"K AE1 T S"}},
                                });
  // A rules text that fails to parse fails the whole generation, and the message names the rules
  // file.
  s.letterToSoundRules.text = "(oops";
  EXPECT_EQ(generateForms(s).error, "rules.scm:1: expected \"set!\"");
}

// ---- The real sources ---------------------------------------------------------------------------

TEST(MorphologyOnTheRealSources, TheDataFilesParseAndTheRulesGiveTheExpectedForms) {
  // The real lexicon mixes dictionary entries with generated ones; each expected word below must
  // be one of the generated entries.
  const std::vector<Entry>& entries = test::realInputs().lexicon.entries;
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"knoweth", "N OW1 IH0 TH"},
      {"goeth", "G OW1 IH0 TH"},
      {"maketh", "M EY1 K IH0 TH"},
      {"saith", "S EH1 TH"},
      {"didst", "D IH1 D S T"},
      {"favoured", "F EY1 V ER0 D"},
      {"organise", "AO1 R G AH0 N AY2 Z"},
      {"organised", "AO1 R G AH0 N AY2 Z D"},
      {"abacuses", "AE1 B AH0 K AH0 S IH0 Z"},
      {"friended", "F R EH1 N D IH0 D"},
      {"creaming", "K R IY1 M IH0 NG"},
      {"nimbler", "N IH1 M B L ER0"},
      {"niftiest", "N IH1 F T IY0 IH0 S T"},
      {"amity's", "AE1 M IH0 T IY0 Z"},
      {"categorise", "K AE1 T AH0 G ER0 AY2 Z"},
      {"shabbily", "SH AE1 B IY0 L IY0"},
      {"lovedst", "L AH1 V D S T"},
  };
  for (const auto& [word, sound] : cases) {
    const Entry* f = findEntry(entries, word);
    ASSERT_NE(f, nullptr) << word;
    EXPECT_EQ(f->origin, Origin::GeneratedForm) << word;
    // Only the first and most common reading is compared.
    EXPECT_EQ(joined(f->pronunciations.front().phones), sound) << word;
  }
  // Every generated entry must be stored under its own lookup key and must record the base and
  // rule it came from.
  for (const Entry& f : entries) {
    if (f.origin == Origin::GeneratedForm) {
      ASSERT_EQ(lookupKey(f.word), f.word);
      ASSERT_FALSE(f.base.empty()) << f.word;
      ASSERT_FALSE(f.rule.empty()) << f.word;
    }
  }
}

}  // namespace
}  // namespace zrv::words_tool::morphology

// Each accent's respelling of the words that show its features, built from the real dictionary,
// word lists and data lists, against what a phonologist of that accent writes down. The expected
// spellings are whole words, so a rule that strays into a neighbouring sound shows here too.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "rows/database_writer.h"
#include "spelling_tables.h"

namespace zrv::words_tool {
namespace {

using test::accentLabelled;
using test::Accents;
using test::allAccents;
using test::expectSpellings;
using test::realInputs;

// The groups that most features split the accents into.
const Accents kNorthAmerican = {"CA Atlantic",        "CA Standard",      "US Hawaiian",
                                "US Inland Northern", "US Midland",       "US NYC",
                                "US New England",     "US North Central", "US Pitts",
                                "US South Florida",   "US Southern",      "US Western"};
const Accents kBritishType = {"AU Standard",
                              "IN Standard",
                              "NZ Standard",
                              "UK Irish",
                              "UK London",
                              "UK Midland Northern",
                              "UK Midland Southern",
                              "UK RP",
                              "UK Scottish",
                              "UK Southwestern",
                              "UK Wales",
                              "ZA Standard"};
// North American accents with Mary = marry = merry: all but New York and Eastern New England.
const Accents kMaryMerged = {"CA Atlantic", "CA Standard",      "US Hawaiian", "US Inland Northern",
                             "US Midland",  "US North Central", "US Pitts",    "US South Florida",
                             "US Southern", "US Western"};
// The accents that tap t and d alike between a vowel and a weak vowel.
const Accents kFlapping = {
    "AU Standard",        "CA Atlantic",      "CA Standard", "NZ Standard",    "US Hawaiian",
    "US Inland Northern", "US Midland",       "US NYC",      "US New England", "US North Central",
    "US Pitts",           "US South Florida", "US Southern", "US Western"};

TEST(AccentFeatures, YodAfterTDNIsKeptInBritainAndTheSouthDroppedInAmericaCoalescedInLondon) {
  Accents keep = kBritishType;
  std::erase(keep, "UK London");
  expectSpellings({
      {"tune", {{keep, "tyūn"}, {kNorthAmerican, "tūn"}, {{"UK London"}, "чūn"}}},
      {"due", {{keep, "dyū"}, {kNorthAmerican, "dū"}, {{"UK London"}, "jū"}}},
      {"student", {{keep, "styūdunt"}, {kNorthAmerican, "stūdunt"}, {{"UK London"}, "sчūdunt"}}},
      // After n Cockney drops the yod as America does: there is no stop to coalesce with.
      {"new", {{keep, "nyū"}, {kNorthAmerican, "nū"}, {{"UK London"}, "nū"}}},
      // No yod where the spelling has none, in any accent.
      {"do", {{allAccents(), "dū"}}},
      {"too", {{allAccents(), "tū"}}},
      {"noon", {{allAccents(), "nūn"}}},
  });
}

TEST(AccentFeatures, MaryMarryAndMerryAreThreeApartExceptInTheAmericanAccentsThatMergeThem) {
  // "Mary" itself is a name; "vary" and "parent" have the same SQUARE vowel before r.
  const Accents square = {"AU Standard",    "IN Standard",     "UK London", "UK Midland Southern",
                          "UK RP",          "UK Southwestern", "UK Wales",  "US NYC",
                          "US New England", "ZA Standard"};
  const Accents trap = {"AU Standard", "IN Standard", "NZ Standard",
                        "UK Irish",    "UK London",   "UK Midland Southern",
                        "UK RP",       "UK Scottish", "UK Southwestern",
                        "UK Wales",    "US NYC",      "US New England",
                        "ZA Standard"};
  const Accents faceBeforeR = {"UK Irish", "UK Scottish"};
  Accents dress = kMaryMerged;
  dress.insert(dress.end(), trap.begin(), trap.end());
  expectSpellings({
      {"vary",
       {{square, "vէrī"},
        {{"UK Midland Northern"}, "vէri"},
        {{"NZ Standard"}, "viurī"},  // NEAR = SQUARE
        {faceBeforeR, "vérī"},
        {kMaryMerged, "verī"}}},
      {"parent",
       {{square, "pէrunt"},
        {{"UK Midland Northern"}, "pէrunt"},
        {{"NZ Standard"}, "piurunt"},
        {faceBeforeR, "pérunt"},
        {kMaryMerged, "perunt"}}},
      {"marry", {{trap, "marī"}, {{"UK Midland Northern"}, "mari"}, {kMaryMerged, "merī"}}},
      {"merry", {{dress, "merī"}, {{"UK Midland Northern"}, "meri"}}},
  });
}

TEST(AccentFeatures, LotBeforeRAndAVowelStaysLotInTheBritishTypeAccentsButForceWordsAreForce) {
  Accents moralRounded = kBritishType;
  std::erase(moralRounded, "UK London");  // its l is vocalised at the end
  expectSpellings({
      {"orange", {{kBritishType, "orunj"}}},
      {"moral", {{moralRounded, "morul"}, {{"UK London"}, "moruw"}, {{"US Midland"}, "mårul"}}},
      {"sorry",
       {{{"AU Standard", "IN Standard", "NZ Standard", "UK Irish", "UK London", "UK RP",
          "UK Scottish", "UK Southwestern", "UK Wales", "ZA Standard", "US New England",
          "US Pitts"},
         "sorī"},
        {{"UK Midland Northern"}, "sori"},
        {{"US Midland", "US Western", "US Southern"}, "sārī"},
        {{"US Inland Northern"}, "sarī"}}},
      {"story",
       {{{"AU Standard", "IN Standard", "NZ Standard", "UK Irish", "UK London", "UK RP",
          "UK Southwestern", "UK Wales", "ZA Standard", "US Midland", "US NYC", "US Western"},
         "stårī"},
        {{"UK Midland Northern"}, "ståri"},
        {{"UK Scottish"}, "stórī"}}},  // FORCE apart from NORTH
  });
}

TEST(AccentFeatures, BathWordsComeFromTheListNotFromTheNextConsonant) {
  const Accents shortA = {
      "CA Atlantic",         "CA Standard",    "UK Irish",         "UK Midland Northern",
      "UK Midland Southern", "UK Scottish",    "UK Wales",         "US Hawaiian",
      "US Midland",          "US New England", "US North Central", "US Pitts",
      "US South Florida",    "US Southern",    "US Western"};
  Accents dancesShort = shortA;
  dancesShort.push_back("AU Standard");  // no long vowel before a nasal cluster in Australia
  const Accents tensed = {"US Inland Northern", "US NYC"};
  Accents neverLong = shortA;
  neverLong.insert(neverLong.end(), {"AU Standard", "IN Standard", "NZ Standard", "UK RP",
                                     "UK Southwestern", "ZA Standard"});
  Accents antShort = neverLong;
  antShort.push_back("UK London");
  expectSpellings({
      {"bath",
       {{{"AU Standard", "IN Standard", "NZ Standard", "UK RP", "ZA Standard", "UK London"}, "bāþ"},
        {{"UK Southwestern", "US New England"}, "báþ"},
        {tensed, "béþ"}}},
      {"pass",
       {{{"AU Standard", "IN Standard", "NZ Standard", "UK London", "UK RP", "ZA Standard"}, "pās"},
        {{"UK Southwestern"}, "pás"},
        {shortA, "pas"},
        {tensed, "pés"}}},
      {"dance",
       {{{"IN Standard", "NZ Standard", "UK London", "UK RP", "ZA Standard"}, "dāns"},
        {{"UK Southwestern"}, "dáns"},
        {dancesShort, "dans"},
        {tensed, "déns"}}},
      // TRAP before the same consonants: not on the list.
      {"gas", {{antShort, "gas"}, {tensed, "gés"}}},
      {"ant", {{antShort, "ant"}, {tensed, "ént"}}},
      {"cancel", {{neverLong, "kansul"}, {{"UK London"}, "kansuw"}, {tensed, "kénsul"}}},
      // The weak vowel of -id is KIT where the accent keeps it apart from the schwa.
      {"acid", {{{"UK RP", "UK London"}, "asid"}, {{"AU Standard"}, "asud"}}},
      {"handsome", {{{"UK RP", "AU Standard"}, "hansum"}}},
      // "aunt" is long, unlike "ant", and in Australia too
      {"aunt", {{{"AU Standard", "UK RP", "UK London"}, "ānt"}, {{"US Midland"}, "ant"}}},
  });
}

TEST(AccentFeatures, CotAndCaughtAreApartWhereKeptAndAlikeWhereMerged) {
  expectSpellings({
      {"cot",
       {{{"AU Standard", "IN Standard", "NZ Standard", "UK Irish", "UK RP", "UK Scottish",
          "UK Wales", "US NYC", "US New England", "US Pitts", "ZA Standard"},
         "kot"},
        {{"CA Atlantic", "CA Standard", "US Hawaiian", "US Midland", "US North Central",
          "US South Florida", "US Southern", "US Western"},
         "kāt"},
        {{"UK London"}, "koʔ"},
        {{"US Inland Northern"}, "kat"}}},
      // The dictionary gives caught with LOT first; the THOUGHT variant is the base.
      {"caught",
       {{{"AU Standard", "NZ Standard", "UK Irish", "UK RP", "UK Wales", "US Midland", "US NYC",
          "US Southern", "ZA Standard"},
         "kåt"},
        {{"CA Atlantic", "CA Standard", "US Hawaiian", "US Inland Northern", "US North Central",
          "US South Florida", "US Western"},
         "kāt"},
        {{"IN Standard", "UK Scottish", "US New England", "US Pitts"}, "kot"},
        {{"UK London"}, "kåʔ"}}},
  });
}

TEST(AccentFeatures, RLessAccentsWriteNurseWhereTheDictionaryStressesErAndLetterWhereNot) {
  const Accents rLess = {
      "AU Standard",         "IN Standard", "NZ Standard", "UK London", "UK Midland Northern",
      "UK Midland Southern", "UK RP",       "UK Wales",    "US NYC",    "US New England",
      "ZA Standard"};
  const Accents rhotic = {"CA Atlantic", "CA Standard",        "UK Irish",    "UK Southwestern",
                          "US Hawaiian", "US Inland Northern", "US Midland",  "US North Central",
                          "US Pitts",    "US South Florida",   "US Southern", "US Western"};
  const Accents plainT = {"IN Standard", "UK RP", "UK Wales", "ZA Standard"};
  expectSpellings({
      {"bird", {{rLess, "bůd"}, {rhotic, "burd"}, {{"UK Scottish"}, "bird"}}},
      {"confer", {{rLess, "kunfů"}, {rhotic, "kunfur"}, {{"UK Scottish"}, "kunfer"}}},
      {"return",
       {{{"IN Standard", "UK London", "UK Midland Northern", "UK Midland Southern", "UK RP",
          "UK Wales", "US NYC", "US New England"},
         "ritůn"},
        {{"AU Standard", "NZ Standard"}, "rutůn"},  // weak KIT as schwa
        {{"ZA Standard"}, "rətůn"},                 // KIT central away from velars and h
        {rhotic, "riturn"}}},
      // The dictionary stresses "ver" (ER1): NURSE, not lettER.
      {"universally",
       {{{"AU Standard", "IN Standard", "NZ Standard", "UK London", "UK Midland Southern", "UK RP",
          "UK Wales", "US NYC", "US New England", "ZA Standard"},
         "yūnuvůsulī"},
        {{"UK Midland Northern"}, "yūnuvůsuli"},
        {rhotic, "yūnuvursulī"}}},
      {"butter",
       {{plainT, "butu"},
        {{"AU Standard", "NZ Standard", "US NYC", "US New England"}, "buɾu"},
        {{"UK London"}, "buʔu"},
        {{"UK Midland Northern", "UK Midland Southern"}, "bútu"},
        {{"UK Irish", "UK Scottish", "UK Southwestern"}, "butur"},
        {{"US Midland", "US Western"}, "buɾur"}}},
      {"better",
       {{plainT, "betu"},
        {{"UK Midland Northern", "UK Midland Southern"}, "betu"},
        {{"AU Standard", "NZ Standard", "US NYC", "US New England"}, "beɾu"},
        {{"UK London"}, "beʔu"},
        {{"UK Irish", "UK Scottish", "UK Southwestern"}, "betur"}}},
  });
}

TEST(AccentFeatures, TAndDAreTappedAlikeBeforeAWeakVowelOnly) {
  Accents rhoticFlapping = kFlapping;
  std::erase_if(rhoticFlapping, [](std::string_view a) {
    return a == "AU Standard" || a == "NZ Standard" || a == "US NYC" || a == "US New England" ||
           a == "US Inland Northern";
  });
  const Accents rLessFlapping = {"AU Standard", "NZ Standard", "US NYC", "US New England"};
  expectSpellings({
      {"latter",
       {{rhoticFlapping, "laɾur"},
        {rLessFlapping, "laɾu"},
        {{"US Inland Northern"}, "léɾur"},
        {{"UK RP"}, "latu"},
        {{"UK Irish"}, "latur"}}},
      {"ladder",
       {{rhoticFlapping, "laɾur"},
        {rLessFlapping, "laɾu"},
        {{"US Inland Northern"}, "léɾur"},
        {{"UK RP"}, "ladu"},
        {{"UK Irish"}, "ladur"}}},
      {"metal", {{kFlapping, "meɾul"}, {{"UK RP", "UK Irish"}, "metul"}}},
      {"medal", {{kFlapping, "meɾul"}, {{"UK RP", "UK Irish"}, "medul"}}},
      {"water", {{{"US Midland", "US Southern"}, "wåɾur"}, {{"US Western"}, "wāɾur"}}},
      // Before a stressed vowel t and d stay stops.
      {"determine", {{{"US Midland", "US Western"}, "duturmun"}, {{"NZ Standard"}, "dutůmun"}}},
      {"material", {{{"US Midland", "US Western"}, "mutirīul"}, {{"AU Standard"}, "mutiurīul"}}},
      {"attack",
       {{rhoticFlapping, "utak"}, {rLessFlapping, "utak"}, {{"US Inland Northern"}, "uték"}}},
      {"return", {{rhoticFlapping, "riturn"}, {{"AU Standard", "NZ Standard"}, "rutůn"}}},
      {"detain",
       {{{"CA Standard", "US Midland", "US NYC", "US New England", "US Pitts", "US Southern",
          "US Western", "US Inland Northern"},
         "ditēn"},
        {{"US Hawaiian", "US North Central"}, "ditén"},
        {{"NZ Standard"}, "dutēn"},
        {{"AU Standard"}, "dutein"}}},
  });
}

TEST(AccentFeatures, LondonGlottalisesTBeforeAWeakVowelAConsonantOrTheEndOnly) {
  expectSpellings({
      {"butter", {{{"UK London"}, "buʔu"}}},
      {"get", {{{"UK London"}, "geʔ"}, {allAccents({"UK London"}), "get"}}},
      {"bottle", {{{"UK London"}, "boʔuw"}}},
      {"football", {{{"UK London"}, "fúʔbåw"}}},
      {"attack", {{{"UK London"}, "utak"}}},
      {"material", {{{"UK London"}, "mutiurīuw"}}},
      {"return", {{{"UK London"}, "ritůn"}}},
      {"tea", {{{"UK London"}, "tī"}}},
  });
}

TEST(AccentFeatures, TheNorthernAccentsHaveFootForStressedStrutOnly) {
  const Accents northern = {"UK Midland Northern", "UK Midland Southern"};
  expectSpellings({
      {"cup", {{northern, "kúp"}, {allAccents(northern), "kup"}}},
      {"love", {{northern, "lúv"}, {allAccents(northern), "luv"}}},
      {"much", {{northern, "múч"}}},
      {"cupboard", {{northern, "kúbud"}}},
      // The schwa of an unstressed syllable is no STRUT vowel.
      {"about", {{northern, "ubaut"}}},
      {"police", {{northern, "pulīs"}}},
      {"support", {{northern, "supåt"}}},
      {"computer", {{northern, "kumpyūtu"}}},
  });
}

// The British-type accents say the yod in these as in "tune", "new" and "enthuse" (the Longman
// Pronunciation Dictionary's main British forms), but the builder finds no yod where it cannot
// pair the vowel with its letters: about a hundred words of the word lists in RP (newer, duet,
// dubious, nuclear, enthusiasm and their forms).
TEST(AccentFeatures, YodWhereTheVowelLettersPairBadly) {
  expectSpellings({
      {"enthuse", {{{"UK RP"}, "inþyūz"}}},  // found
      {"enthusiasm", {{{"UK RP"}, "inþyūzīazum"}}},
      {"nuclear", {{{"UK RP"}, "nyūklīu"}}},
      {"newer", {{{"UK RP"}, "nyūu"}}},
      {"duet", {{{"UK RP"}, "dyūet"}}},
      {"dubious", {{{"UK RP"}, "dyūbīus"}}},
      {"duel", {{{"UK RP"}, "dyūul"}}},
  });
}

// Where American accents part from the dictionary's General American before r: New York City and
// Eastern New England keep the short LOT vowel in "orange", "horrible", "forest", "foreign" (Wells
// 1982, vol. 3 on both cities; Labov, Ash and Boberg 2006, ch. 17), and Canada has the NORTH vowel
// in "sorry", "borrow", "tomorrow", "sorrow" (Boberg 2010).
TEST(AccentFeatures, LotBeforeRInNewYorkNewEnglandAndCanada) {
  const Accents eastCoast = {"US NYC", "US New England"};
  const Accents canada = {"CA Atlantic", "CA Standard"};
  expectSpellings({
      {"orange", {{eastCoast, "orunj"}}},
      {"horrible", {{eastCoast, "horubul"}}},
      {"forest", {{eastCoast, "forust"}}},
      {"foreign", {{eastCoast, "forun"}}},
      {"sorry", {{canada, "sårī"}}},
      {"borrow", {{canada, "bårō"}}},
      {"tomorrow", {{canada, "tumårō"}}},
      {"sorrow", {{canada, "sårō"}}},
  });
}

// The last o of "photo", "potato" and "tomato" is unstressed in speech, though the dictionary marks
// it with secondary stress: American English taps the t before it and London has the glottal stop
// there (Wells 1982, vol. 1 on T-voicing and glottalling; Kenyon and Knott on "potato").
TEST(AccentFeatures, TIsTappedOrGlottalBeforeAFinalSecondaryStressedO) {
  expectSpellings({
      {"photo", {{{"US Midland", "US Western"}, "fōɾō"}, {{"UK London"}, "fouʔou"}}},
      {"potato", {{{"US Midland", "US Western"}, "putēɾō"}, {{"UK London"}, "puteiʔou"}}},
      {"tomato", {{{"US Midland", "US Western"}, "tumēɾō"}, {{"UK London"}, "tumāʔou"}}},
  });
}

// The words of the curated lists whose letters or stress mislead the builder; checked below (but
// veterinarian, whose first reading drops a vowel, so that no vowel pairs with its letters), and
// left out of the check of the whole lists.
const Accents kMisreadListWords = {"contrast",     "alexandria",  "aaron",
                                   "veterinarian", "familiarity", "thorium"};

// Every word of the curated lists has the listed vowel in RP, whatever its letters and stress.
TEST(AccentFeatures, EveryWordOfTheCuratedListsHasItsListedVowelInRp) {
  const AccentTable& rp = accentLabelled("UK RP");
  const auto check = [&](std::string_view word, std::string_view vowel, std::string_view list) {
    if (std::find(kMisreadListWords.begin(), kMisreadListWords.end(), word) !=
        kMisreadListWords.end()) {
      return;
    }
    const std::vector<std::string> spellings = spellingsIn(realInputs(), word, rp);
    ASSERT_FALSE(spellings.empty()) << word;
    EXPECT_NE(spellings.front().find(vowel), std::string::npos)
        << list << ": " << word << " is " << spellings.front() << ", without " << vowel;
  };
  std::size_t checked = 0;
  for (const DataFile& file : builtInDataFiles()) {
    bool trapSection = false;
    std::size_t start = 0;
    while (start < file.text.size()) {
      const std::size_t end = std::min(file.text.find('\n', start), file.text.size());
      const std::string_view line = std::string_view(file.text).substr(start, end - start);
      start = end + 1;
      trapSection = trapSection || line.starts_with("# TRAP");
      const std::vector<std::string_view> tokens = dataTokens(line);
      if (tokens.empty()) {
        continue;
      }
      if (file.name == "bath.txt") {
        check(tokens[0], "ā", file.name);
      } else if (file.name == "square_before_vowel.txt") {
        check(tokens[0], trapSection ? "ar" : "էr", file.name);
      } else if (file.name == "lot_before_r.txt") {
        check(tokens[0], tokens[1] == "LOT" ? "or" : "år", file.name);
      } else {
        continue;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 0u);
}

TEST(AccentFeatures, TheCuratedVowelOfWordsWhoseLettersOrStressMisleadTheBuilder) {
  expectSpellings({
      {"contrast", {{{"UK RP"}, "kontrāst"}}},  // the noun: a full vowel, AE0 in the dictionary
      {"alexandria", {{{"UK RP"}, "alugzāndrīu"}}},
      {"aaron", {{{"UK RP"}, "էrun"}}},
      {"familiarity", {{{"UK RP"}, "fumilyarutī"}}},  // listed with TRAP before r
      {"thorium", {{{"UK RP"}, "þårīum"}}},
  });
}

TEST(AccentFeatures, MouthIsAMonophthongInPittsburghAndLondonAndFrontedInAustralia) {
  expectSpellings({
      {"down",
       {{{"US Pitts", "UK London"}, "dán"},
        {{"AU Standard"}, "daon"},
        {allAccents({"US Pitts", "UK London", "AU Standard"}), "daun"}}},
  });
}

TEST(AccentFeatures, KitBeforeRAndAVowelIsKitWhetherSpelledIOrY) {
  // Read as NEAR, the y of "lyric" would give "liurik" in the r-less accents.
  expectSpellings({
      {"lyric",
       {{{"NZ Standard"}, "liruk"},
        {{"ZA Standard"}, "lərik"},
        {allAccents({"NZ Standard", "ZA Standard"}), "lirik"}}},
      {"spirit",
       {{kNorthAmerican, "spirut"},
        {{"AU Standard", "NZ Standard"}, "spirut"},
        {{"ZA Standard"}, "spərət"},
        {{"UK London"}, "spiriʔ"},
        {{"IN Standard", "UK Irish", "UK Midland Northern", "UK Midland Southern", "UK RP",
          "UK Scottish", "UK Southwestern", "UK Wales"},
         "spirit"}}},
  });
}

// The mergers and the shifts that the accents' handbooks describe: two words are spelled alike
// exactly where the accent says them alike.
TEST(AccentFeatures, WordsAreSpelledAlikeOnlyWhereTheAccentSaysThemAlike) {
  struct PairCase {
    Accents accents;
    std::string_view first;
    std::string_view second;
    bool alike;
  };
  const Accents shiftedDiphthongs = {"AU Standard", "UK London", "UK Midland Southern"};
  const Accents dentalStops = {"UK Irish", "IN Standard"};
  Accents flappingAmerican = kFlapping;
  std::erase_if(flappingAmerican,
                [](std::string_view a) { return a == "AU Standard" || a == "NZ Standard"; });
  const PairCase cases[] = {
      {shiftedDiphthongs, "buy", "boy", false},
      {shiftedDiphthongs, "no", "now", false},
      {shiftedDiphthongs, "boat", "bout", false},
      {{"NZ Standard"}, "bit", "but", false},
      {{"NZ Standard"}, "been", "bun", false},
      {{"ZA Standard"}, "bad", "bed", false},
      {{"ZA Standard"}, "jam", "gem", false},
      {{"UK Scottish"}, "hair", "her", false},
      {{"UK Scottish"}, "beard", "bird", false},
      {{"UK Scottish"}, "fear", "fir", false},
      {dentalStops, "three", "tree", false},
      {dentalStops, "thin", "tin", false},
      {dentalStops, "bath", "bat", false},
      // th-stopping is Pidgin's, not Hawaii English's.
      {{"US Hawaiian"}, "three", "tree", false},
      {{"US Hawaiian"}, "thin", "tin", false},
      {{"US New England"}, "cot", "caught", true},
      {{"US New England"}, "cart", "cot", false},
      {{"US New England"}, "cart", "caught", false},
      {{"US Midland", "US NYC", "UK RP", "US Southern"}, "cot", "caught", false},
      {{"US Western", "CA Standard", "CA Atlantic", "US Pitts", "UK Scottish"},
       "cot",
       "caught",
       true},
      {{"UK Southwestern"}, "face", "vase", false},
      // Canadian raising keeps the PRICE of "writer" apart from that of "rider", flaps or not.
      {{"CA Standard", "CA Atlantic"}, "writer", "rider", false},
      {{"US Midland", "US Western"}, "writer", "rider", true},
      {flappingAmerican, "latter", "ladder", true},
      {flappingAmerican, "metal", "medal", true},
      {{"UK RP", "UK Irish"}, "latter", "ladder", false},
      // Homophones are alike in every accent, and the collision report never counts them.
      {allAccents(), "right", "write", true},
      {allAccents(), "sun", "son", true},
  };
  const BuildInputs& inputs = realInputs();
  for (const PairCase& c : cases) {
    for (std::string_view label : c.accents) {
      const AccentTable& accent = accentLabelled(label);
      const std::vector<std::string> first = spellingsIn(inputs, c.first, accent);
      const std::vector<std::string> second = spellingsIn(inputs, c.second, accent);
      ASSERT_FALSE(first.empty() || second.empty()) << c.first << ", " << c.second;
      EXPECT_EQ(first.front() == second.front(), c.alike)
          << label << ": " << c.first << " " << first.front() << ", " << c.second << " "
          << second.front();
    }
  }
}

}  // namespace
}  // namespace zrv::words_tool

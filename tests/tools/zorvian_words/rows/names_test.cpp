// Which words get name rows, from the real word lists and the curated given names: a common word
// that the lists also hold capitalised (an element symbol, a state code) must not become a name,
// or the program keeps it in English at every sentence start with names switched off.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "accents/profile.h"
#include "files.h"
#include "real_sources.h"
#include "rows/word_rows.h"
#include "small_sources.h"

namespace zrv::words_tool {
namespace {

using test::accentLabelled;
using test::realInputs;

NameUse nameUseOf(std::string_view word) {
  return zrv::words_tool::nameUseOf(realInputs().lexicon, word);
}

TEST(Names, CommonWordsThatTheListsAlsoCapitaliseGetNoNameRow) {
  for (std::string_view word :
       {"he", "it", "in", "as", "at", "so", "now", "be", "or", "am", "us", "who"}) {
    EXPECT_EQ(nameUseOf(word), NameUse::Common) << word;
  }
}

TEST(Names, EveryCuratedGivenNameGetsACommonRowAndANameRow) {
  std::ifstream in(std::string(ZRV_SOURCE_DIR) + "/tools/zorvian_words/data/given_names.txt");
  ASSERT_TRUE(in) << "no data/given_names.txt";
  std::size_t names = 0;
  for (std::string line; std::getline(in, line);) {
    const std::string name = line.substr(0, line.find('#'));
    if (name.find_first_not_of(" \t\r") == std::string::npos) {
      continue;
    }
    std::string word;
    for (char c : name) {
      if (c != ' ' && c != '\t' && c != '\r') {
        word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      }
    }
    EXPECT_EQ(nameUseOf(word), NameUse::NameAndCommon) << word;
    ++names;
  }
  EXPECT_GE(names, 2u);
  EXPECT_EQ(nameUseOf("bill"), NameUse::NameAndCommon);
  EXPECT_EQ(nameUseOf("rose"), NameUse::NameAndCommon);
}

TEST(Names, ANameHeldOnlyCapitalisedIsOnlyANameAndASingleLetterNeverIsOne) {
  EXPECT_EQ(nameUseOf("aaron"), NameUse::NameOnly);
  EXPECT_EQ(nameUseOf("paris"), NameUse::NameOnly);
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    EXPECT_EQ(nameUseOf(std::string(1, letter)), NameUse::Common) << letter;
  }
}

TEST(Names, TitlesAreNamesAndMonthsAndDaysCommonWordsWithTheirPossessivesAndPlurals) {
  struct Case {
    std::string_view word;
    NameUse use;
  };
  const Case cases[] = {
      // two letters (Mr, Dr, St, Ms), or held in lower case too (ms): common by the lists
      {"mr", NameUse::NameOnly},
      {"mrs", NameUse::NameOnly},
      {"ms", NameUse::NameOnly},
      {"dr", NameUse::NameOnly},
      {"st", NameUse::NameOnly},
      {"mr's", NameUse::NameOnly},
      // held only capitalised (January, Monday, April) or in lower case too (May, March, August)
      {"january", NameUse::Common},
      {"march", NameUse::Common},
      {"may", NameUse::Common},
      {"april", NameUse::Common},
      {"june", NameUse::Common},
      {"august", NameUse::Common},
      {"monday", NameUse::Common},
      {"sunday", NameUse::Common},
      {"monday's", NameUse::Common},
      {"mondays", NameUse::Common},
      {"decembers", NameUse::Common},
      // the given name that sounds otherwise keeps its common row; the curated reading is a name
      {"job", NameUse::NameAndCommon},
      {"levites", NameUse::NameOnly},
      // spelled-out titles are ordinary words
      {"doctor", NameUse::Common},
      {"saint", NameUse::Common},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nameUseOf(c.word), c.use) << c.word;
  }
}

TEST(Names, ATitleHasNameRowsOnlyReadAsItsWordAndAGivenNameItsCommonSpelling) {
  const BuildInputs& inputs = realInputs();
  struct Case {
    std::string_view word;
    std::string_view accent;
    std::vector<std::pair<std::string, bool>> rows;  // spelling, name
  };
  const Case cases[] = {
      // Dr as doctor, with the LOT that its o gives it in Britain, not "drive"
      {"dr", "UK RP", {{"doktu", true}}},
      {"dr", "US Midland", {{"dāktur", true}}},
      {"st", "UK RP", {{"sēnt", true}}},
      // a name row spelled otherwise would ask at every "job" with names on
      {"job", "UK RP", {{"job", false}, {"job", true}}},
      {"may", "UK RP", {{"mē", false}}},
  };
  for (const Case& c : cases) {
    PreparedWord prepared;
    std::string error;
    const Entry* entry = findEntry(inputs.lexicon.entries, c.word);
    ASSERT_NE(entry, nullptr) << c.word;
    ASSERT_TRUE(prepareWord(inputs, *entry, prepared, error)) << error;
    std::vector<WordRow> rows;
    rowsInAccent(prepared, profileOf(accentLabelled(c.accent)), rows);
    std::vector<std::pair<std::string, bool>> got;
    for (const WordRow& row : rows) {
      got.emplace_back(row.zorvianWord, row.isName);
    }
    EXPECT_EQ(got, c.rows) << c.word << " in " << c.accent;
  }
}

// The readings the sources got wrong, each put right where it came from: the dictionary's first
// reading (Dr, St, houses, lazily, Samaria, Johannesburg, Edinburgh) or espeak-ng's (Levites).
TEST(Names, TheReadingsOfTitlesAndNamesAndTheDictionarysSlipsInEachAccent) {
  const BuildInputs& inputs = realInputs();
  struct Case {
    std::string_view word;
    std::vector<std::pair<std::string_view, std::string_view>> spellings;  // accent, spelling
  };
  const Case cases[] = {
      {"mr", {{"UK RP", "mistu"}, {"US Midland", "mistur"}, {"UK Scottish", "mistur"}}},
      {"mrs", {{"UK RP", "misiz"}, {"US Midland", "misiz"}, {"AU Standard", "misuz"}}},
      {"ms", {{"UK RP", "miz"}, {"US Midland", "miz"}}},
      {"dr",
       {{"UK RP", "doktu"},
        {"AU Standard", "doktu"},
        {"UK Scottish", "doktur"},
        {"US Midland", "dāktur"}}},
      {"st", {{"UK RP", "sēnt"}, {"UK London", "seint"}, {"US Midland", "sēnt"}}},
      {"houses", {{"UK RP", "hauziz"}, {"US Midland", "hauzuz"}, {"UK Scottish", "hauziz"}}},
      {"lazily", {{"UK RP", "lēzulī"}, {"US Midland", "lēzulī"}, {"AU Standard", "leizulī"}}},
      // SQUARE before the vowel in Britain, as in Mary
      {"samaria",
       {{"UK RP", "sumէrīu"},
        {"NZ Standard", "sumiurīu"},
        {"UK Scottish", "sumérīu"},
        {"US Midland", "sumerīu"}}},
      // -burg with the full NURSE vowel, not a weak "-bug"
      {"johannesburg",
       {{"UK RP", "jōhanisbůg"}, {"ZA Standard", "jōhanəsbůg"}, {"US Midland", "jōhanisburg"}}},
      // -burgh as "-burra" with its r, not "-burō"
      {"edinburgh",
       {{"UK RP", "edinburu"},
        {"UK Scottish", "edinburu"},
        {"AU Standard", "edunburu"},
        {"US Midland", "edinburu"}}},
      {"levites", {{"UK RP", "līvaits"}, {"US Midland", "līvaits"}, {"AU Standard", "līvāits"}}},
  };
  for (const Case& c : cases) {
    for (const auto& [accent, spelling] : c.spellings) {
      EXPECT_EQ(spellingsIn(inputs, c.word, accentLabelled(accent)),
                std::vector<std::string>{std::string(spelling)})
          << c.word << " in " << accent;
    }
  }
}

TEST(NameUseList, ABadLineIsReportedWithItsFileAndLine) {
  struct Case {
    std::string list;
    std::string error;
  };
  const std::string expected =
      "expected \"Word name\" or \"Word common\", with \"= word\" or \": PHONEMES\" after a "
      "name, not ";
  const Case cases[] = {
      {"Mr title\n", "name_use.txt:1: " + expected + "\"Mr title\""},
      {"# titles\nmr name\n", "name_use.txt:2: " + expected + "\"mr name\""},
      {"Dr name = \n", "name_use.txt:1: " + expected + "\"Dr name = \""},
      {"Mr name\nMr common\n", "name_use.txt:2: \"Mr\" is listed twice"},
      {"May common = may\n",
       "name_use.txt:1: only a name takes a reading here: \"May common = may\""},
      {"Bill name : B IH1 L\n",
       "name_use.txt:1: \"bill\" is in the dictionary: correct its reading in corrections.txt"},
      {"Levites name : L IY1 V XX\n",
       "name_use.txt:1: \"XX\" is not a phoneme with its stress digit"},
  };
  for (const Case& c : cases) {
    zrv::test::TempDir folder;
    zrv::test::writeFile(folder / "small.dict", "bill B IH1 L\nmay M EY1\n");
    zrv::test::writeFile(folder / "words", "bill\nMay\nmay\n");
    zrv::test::writeDataFolder(folder / "data", {{"name_use.txt", c.list}});
    BuildSources sources;
    sources.dictionary = folder / "small.dict";
    sources.wordLists = {folder / "words"};
    sources.dataFolder = folder / "data";
    sources.espeakNames.reset();
    sources.largeWordList.reset();
    BuildInputs inputs;
    std::string error;
    EXPECT_FALSE(loadBuildInputs(sources, inputs, error)) << c.list;
    EXPECT_EQ(error, c.error) << c.list;
  }
}

}  // namespace
}  // namespace zrv::words_tool

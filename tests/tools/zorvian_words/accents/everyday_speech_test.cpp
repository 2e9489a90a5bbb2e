// The accents as their speakers' everyday speech, on the full sources: letters that take a
// capital, the weak vowels, the weak forms of the function words, and the vernacular features
// kept out of the standard accents.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "spelling_tables.h"

namespace zrv::words_tool {
namespace {

using test::Accents;
using test::allAccents;
using test::expectSpellings;
using test::firstSpelling;

// The accents that keep KIT apart from the schwa in weak syllables, and the two that merge them.
const Accents kWeakKit = {"IN Standard",
                          "UK Irish",
                          "UK London",
                          "UK Midland Northern",
                          "UK Midland Southern",
                          "UK RP",
                          "UK Scottish",
                          "UK Southwestern",
                          "UK Wales"};
const Accents kWeakVowelMerger = {"AU Standard", "NZ Standard"};

TEST(EverydaySpeech, TheVoicedThIsDhSoAWordThatStartsWithItTakesACapital) {
  expectSpellings({
      {"the", {{allAccents(), "dhu"}}},
      {"this", {{allAccents({"ZA Standard"}), "dhis"}, {{"ZA Standard"}, "dhəs"}}},
      {"they", {{{"UK RP", "US Midland"}, "dhē"}, {{"AU Standard", "UK London"}, "dhei"}}},
      {"brother", {{{"UK RP", "UK London"}, "brudhu"}, {{"US Midland"}, "brudhur"}}},
  });
}

TEST(EverydaySpeech, WeakKitStaysApartFromTheSchwaWhereTheAccentKeepsThemApart) {
  struct Pair {
    std::string_view kit;
    std::string_view schwa;
  };
  const Pair pairs[] = {
      {"boxes", "boxers"}, {"offices", "officers"}, {"raises", "razors"}, {"chatted", "chattered"}};
  for (const Pair& pair : pairs) {
    for (std::string_view accent : kWeakKit) {
      EXPECT_NE(firstSpelling(pair.kit, accent), firstSpelling(pair.schwa, accent))
          << pair.kit << " and " << pair.schwa << " in " << accent;
    }
    for (std::string_view accent : kWeakVowelMerger) {
      EXPECT_EQ(firstSpelling(pair.kit, accent), firstSpelling(pair.schwa, accent))
          << pair.kit << " and " << pair.schwa << " in " << accent;
    }
  }
  expectSpellings({
      {"wanted", {{{"UK RP", "UK Wales", "IN Standard"}, "wontid"}, {kWeakVowelMerger, "wontud"}}},
      {"ticket", {{{"UK RP", "UK Midland Northern"}, "tikit"}, {kWeakVowelMerger, "tikut"}}},
      {"village", {{{"UK RP", "UK London"}, "vilij"}, {kWeakVowelMerger, "viluj"}}},
      {"horses", {{{"UK RP", "UK London"}, "håsiz"}, {kWeakVowelMerger, "håsuz"}}},
      {"rabbit", {{{"UK RP"}, "rabit"}}},
      {"abbot", {{{"UK RP"}, "abut"}}},
      // -less and -ness keep the schwa, a closing n, l, m or r too.
      {"useless", {{{"UK RP"}, "yūslus"}}},
      {"moment", {{{"UK RP"}, "mōmunt"}}},
  });
}

TEST(EverydaySpeech, AWeakMonosyllableKeepsItsKitAndSouthAfricaSplitsKit) {
  expectSpellings({
      {"in", {{allAccents(), "in"}}},
      // [ɪ] by a velar, after h, first in the word and before sh; [ə] elsewhere.
      {"bit", {{{"ZA Standard"}, "bət"}, {{"UK RP"}, "bit"}}},
      {"sit", {{{"ZA Standard"}, "sət"}}},
      {"pin", {{{"ZA Standard"}, "pən"}}},
      {"dinner", {{{"ZA Standard"}, "dənu"}}},
      {"kit", {{{"ZA Standard"}, "kit"}}},
      {"big", {{{"ZA Standard"}, "big"}}},
      {"hit", {{{"ZA Standard"}, "hit"}}},
      {"fish", {{{"ZA Standard"}, "fiћ"}}},
      {"it", {{{"ZA Standard"}, "it"}}},
  });
}

TEST(EverydaySpeech, FunctionWordsTakeTheirWeakFormUnlessItIsAnotherWordsSpelling) {
  const Accents rhotic = {"US Midland", "UK Irish", "US Southern"};
  const Accents rLess = {"UK RP", "AU Standard", "US NYC", "ZA Standard"};
  expectSpellings({
      {"a", {{allAccents(), "u"}}},
      {"of", {{allAccents(), "uv"}}},
      {"to", {{allAccents(), "tu"}}},
      {"and", {{allAccents(), "und"}}},
      {"was", {{allAccents(), "wuz"}}},
      {"from", {{allAccents(), "frum"}}},
      {"than", {{allAccents(), "dhun"}}},
      {"that", {{allAccents({"UK London"}), "dhut"}, {{"UK London"}, "dhuʔ"}}},
      {"can", {{allAccents(), "kun"}}},
      // for [fɚ] would be fur where r is said: the strong form there.
      {"for", {{rLess, "fu"}, {rhotic, "får"}, {{"UK Scottish"}, "for"}}},
      {"were", {{rLess, "wu"}, {rhotic, "wur"}}},
      // am [əm] would be um; New York keeps the short a of a function word lax.
      {"am", {{{"UK RP", "US Midland", "US NYC"}, "am"}}},
      {"have", {{allAccents(), "huv"}}},
      {"has", {{allAccents(), "huz"}}},
      // or and are keep their strong forms: the weak [ə] would be a.
      {"or", {{{"UK RP"}, "å"}, {{"US Midland"}, "år"}}},
      {"are", {{{"UK RP"}, "ā"}, {{"US Midland"}, "ār"}}},
  });
}

TEST(EverydaySpeech, HDropsOnlyInWeakFunctionWordsAndNeverWhereItMakesAnotherWord) {
  const Accents hDropping = {"UK London", "UK Midland Southern", "UK Southwestern"};
  expectSpellings({
      {"him", {{hDropping, "im"}, {{"UK RP"}, "him"}}},
      {"had", {{hDropping, "ud"}, {{"UK RP"}, "hud"}}},
      // he [i] would be the letter e, his [ɪz] is, has [əz] as, have [əv] of, her [ə] a or er.
      {"he", {{hDropping, "hī"}}},
      {"his", {{hDropping, "hiz"}}},
      {"has", {{hDropping, "huz"}}},
      {"have", {{hDropping, "huv"}}},
      {"her", {{{"UK London", "UK Midland Southern"}, "hu"}, {{"UK Southwestern"}, "hur"}}},
      // Content words keep their h, and London its th.
      {"house", {{{"UK London"}, "hás"}, {{"UK Midland Southern", "UK Southwestern"}, "haus"}}},
      {"happy", {{hDropping, "hapī"}}},
      {"three", {{{"UK London", "US Hawaiian"}, "þrī"}}},
      {"brother", {{{"UK London"}, "brudhu"}, {{"US Hawaiian"}, "brudhur"}}},
  });
}

TEST(EverydaySpeech, NewYorkAndNewEnglandSayHurryWithStrut) {
  const Accents hurryStrut = {"US NYC", "US New England"};
  expectSpellings({
      {"hurry", {{hurryStrut, "hurī"}, {{"UK RP"}, "hurī"}}},
      {"furry", {{hurryStrut, "fůrī"}}},
      {"worry", {{hurryStrut, "wurī"}}},
      {"courage", {{hurryStrut, "kuruj"}}},
      {"current", {{hurryStrut, "kurunt"}}},
  });
}

TEST(EverydaySpeech, IndiaWritesVAndWAsEnglishSpellsThem) {
  expectSpellings({
      {"wife", {{{"IN Standard"}, "waif"}}},
      {"very", {{{"IN Standard"}, "verī"}}},
      {"wine", {{{"IN Standard"}, "wain"}}},
      {"vine", {{{"IN Standard"}, "vain"}}},
  });
}

TEST(EverydaySpeech, TheAtlanticProvincesAndSouthFloridaFlapLikeTheirNeighbours) {
  expectSpellings({
      {"water", {{{"CA Atlantic", "US South Florida"}, "wāɾur"}}},
      {"latter", {{{"CA Atlantic", "US South Florida"}, "laɾur"}}},
      {"ladder", {{{"CA Atlantic", "US South Florida"}, "laɾur"}}},
  });
}

TEST(EverydaySpeech, ScotlandSaysLochWithItsFricative) {
  expectSpellings({
      {"loch", {{{"UK Scottish"}, "lox"}, {{"UK RP"}, "lok"}, {{"US Midland"}, "lāk"}}},
      {"lock", {{{"UK Scottish", "UK RP"}, "lok"}}},
  });
}

}  // namespace
}  // namespace zrv::words_tool

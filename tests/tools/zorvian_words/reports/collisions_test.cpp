/*
 * Checks explainCollision and collisionsIn, which decide whether two words that an accent spells
 * alike are accounted for by a merger the accent licenses. Each word is built from ARPAbet through
 * baseOf with an American base and no curated lists, then realised and spelled for one accent
 * profile. Faulty profiles are made by changing one vowel of a catalog profile. A last test runs
 * every catalog accent over the words of a fixed text taken from the real sources.
 */
#include "reports/collisions.h"

#include <gtest/gtest.h>

#include <sstream>

#include "real_sources.h"
#include "reports/texts.h"
#include "rows/word_rows.h"

namespace zrv::words_tool {
namespace {

std::vector<Phone> phonesOf(std::string_view arpabet) {
  std::vector<Phone> phones;
  std::istringstream in{std::string(arpabet)};
  // Splits on whitespace, so "K AA1 T" gives three phones in order.
  for (std::string symbol; in >> symbol;) {
    phones.push_back(*phoneFromArpabet(symbol));
  }
  return phones;
}

struct Word {
  std::string spelling;
  std::vector<Phone> phones;
  BaseWord base;
  AccentWord sounds;
};

// A word as an accent says it, from an American base with no curated lists.
Word said(std::string spelling, std::string_view arpabet, const AccentProfile& accent) {
  static const BaseLists noLists;
  Word word{std::move(spelling), phonesOf(arpabet), {}, {}};
  word.base = baseOf(word.spelling, word.phones, BaseKind::American, noLists);
  word.sounds = realise(word.base, accent);
  return word;
}

// First checks that the two words really spell alike in the accent, then asks whether the accent's
// licensed mergers explain the pair.
Collision collide(const Word& a, const Word& b, const AccentProfile& accent) {
  EXPECT_EQ(spell(a.sounds, accent), spell(b.sounds, accent))
      << a.spelling << " and " << b.spelling;
  return explainCollision(a.base, a.sounds, b.base, b.sounds, licensedMergers(accent));
}

TEST(CollisionReport, AMergerOfTheAccentExplainsThePair) {
  const AccentProfile& western = profileOf(test::accentLabelled("US Western"));
  const Word cot = said("cot", "K AA1 T", western);
  const Word caught = said("caught", "K AO1 T", western);
  const Collision collision = collide(cot, caught, western);
  EXPECT_TRUE(collision.explained);
  EXPECT_EQ(collision.reasons, (Mergers{Merger::alike(Unit::LOT, Unit::THOUGHT)}));

  // This is the control: Midland spells cot and caught apart, so the pair never collides there.
  const AccentProfile& midland = profileOf(test::accentLabelled("US Midland"));
  EXPECT_NE(spell(said("cot", "K AA1 T", midland).sounds, midland),
            spell(said("caught", "K AO1 T", midland).sounds, midland));
}

TEST(CollisionReport, ASoundGivenToAnotherSetIsFlaggedWhereTheAccentLicensesNoSuchMerger) {
  // The fault of an accent that writes KIT with the letter of STRUT (bit = but).
  AccentProfile faulty = profileOf(test::accentLabelled("UK RP"));
  // In this changed copy no licensed merger joins KIT with STRUT, so the merger that is found is
  // reported as unexplained.
  faulty.vowel(Unit::KIT) = Sound::Strut;
  const Collision collision =
      collide(said("bit", "B IH1 T", faulty), said("but", "B AH1 T", faulty), faulty);
  EXPECT_FALSE(collision.explained);
  EXPECT_EQ(collision.reasons, (Mergers{Merger::alike(Unit::KIT, Unit::STRUT)}));
}

TEST(CollisionReport, TwoSoundsWithOneSpellingAreFlaggedAsSpelling) {
  // A rule that reuses a letter group: the shifted GOAT and the raised MOUTH are both "ou".
  AccentProfile faulty = profileOf(test::accentLabelled("UK RP"));
  // Here the two sets stay distinct, so the reason given is the shared spelling rather than a
  // merger.
  faulty.vowel(Unit::GOAT) = Sound::ShiftedGoat;
  faulty.vowel(Unit::MOUTH) = Sound::RaisedMouth;
  const Collision collision =
      collide(said("no", "N OW1", faulty), said("now", "N AW1", faulty), faulty);
  EXPECT_FALSE(collision.explained);
  EXPECT_EQ(collision.reasons, (Mergers{Merger::spelling()}));
}

TEST(CollisionReport, TheRealDatabaseHasNoUnexplainedPairAmongTheWordsOfTheIssuesPairs) {
  std::ostringstream text;
  text << "In the heart of the house the water was hot, the cot was caught, the latter ladder "
          "stood by the metal medal; three trees were thin, the bath by the bat, the cart, "
          "the hair and her beard, a bird, a fear, a fir, the boy and the buy, now and no.";
  const std::vector<std::string> words =
      ordinaryWords(test::realInputs(), {{"text", lookupKeysOf(text.str(), false)}});
  for (const AccentTable& accent : accentCatalog) {
    const AccentCollisions found = collisionsIn(test::realInputs(), words, profileOf(accent));
    // Each unexplained pair becomes a failure of its own, labelled with the accent it came from.
    for (const Collision& collision : found.unexplained) {
      ADD_FAILURE() << accent.label << ": " << collision.first << " = " << collision.second;
    }
  }
}

}  // namespace
}  // namespace zrv::words_tool

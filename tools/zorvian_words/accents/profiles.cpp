#include <algorithm>
#include <array>
#include <string_view>

#include "accents/profile.h"

namespace zrv::words_tool {
namespace {

using S = Sound;
using U = Unit;

void setVowels(AccentProfile& p, std::initializer_list<std::pair<Unit, Sound>> table) {
  for (const auto& [unit, sound] : table) {
    p.vowel(unit) = sound;
  }
}

// General American, as the dictionary gives it: rhotic, LOT = PALM, CLOTH = THOUGHT, no yod after
// t, d, n, Mary = marry = merry.
AccentProfile american() {
  AccentProfile p;
  p.base = BaseKind::American;
  p.rhotic = true;
  setVowels(
      p,
      {{U::KIT, S::Kit},       {U::DRESS, S::Dress},   {U::TRAP, S::Trap},   {U::LOT, S::OpenA},
       {U::STRUT, S::Strut},   {U::FOOT, S::Foot},     {U::BATH, S::Trap},   {U::CLOTH, S::OpenO},
       {U::NURSE, S::Strut},   {U::FLEECE, S::Fleece}, {U::FACE, S::Face},   {U::PALM, S::OpenA},
       {U::THOUGHT, S::OpenO}, {U::GOAT, S::Goat},     {U::GOOSE, S::Goose}, {U::PRICE, S::Price},
       {U::CHOICE, S::Choice}, {U::MOUTH, S::Mouth},   {U::NEAR, S::Kit},    {U::SQUARE, S::Dress},
       {U::START, S::OpenA},   {U::NORTH, S::OpenO},   {U::FORCE, S::OpenO}, {U::CURE, S::Foot},
       {U::HAPPY, S::Fleece},  {U::LETTER, S::Strut},  {U::COMMA, S::Strut}});
  p.yod = YodRule::Drop;
  p.maryMarryMerry = true;
  p.mergedSets = {{U::LOT, U::PALM, U::START}, {U::CLOTH, U::THOUGHT, U::NORTH, U::FORCE},
                  {U::BATH, U::TRAP},          {U::NURSE, U::LETTER, U::STRUT, U::COMMA},
                  {U::NEAR, U::KIT},           {U::SQUARE, U::DRESS},
                  {U::CURE, U::FOOT},          {U::HAPPY, U::FLEECE}};
  return p;
}

// The American accents that lost r after a vowel (New York, Eastern New England).
void withoutR(AccentProfile& p) {
  p.rhotic = false;
  setVowels(p, {{U::NURSE, S::Nurse},
                {U::NEAR, S::NearDiphthong},
                {U::SQUARE, S::SquareVowel},
                {U::CURE, S::CureDiphthong}});
  p.maryMarryMerry = false;
  p.mergedSets = {{U::LOT, U::PALM, U::START},
                  {U::CLOTH, U::THOUGHT, U::NORTH, U::FORCE},
                  {U::BATH, U::TRAP},
                  {U::LETTER, U::STRUT, U::COMMA},
                  {U::HAPPY, U::FLEECE}};
}

// Received Pronunciation: the British-type base, non-rhotic, BATH as PALM, LOT rounded.
AccentProfile received() {
  AccentProfile p;
  p.base = BaseKind::British;
  p.rhotic = false;
  setVowels(p, {{U::KIT, S::Kit},
                {U::DRESS, S::Dress},
                {U::TRAP, S::Trap},
                {U::LOT, S::RoundedLot},
                {U::STRUT, S::Strut},
                {U::FOOT, S::Foot},
                {U::BATH, S::OpenA},
                {U::CLOTH, S::RoundedLot},
                {U::NURSE, S::Nurse},
                {U::FLEECE, S::Fleece},
                {U::FACE, S::Face},
                {U::PALM, S::OpenA},
                {U::THOUGHT, S::OpenO},
                {U::GOAT, S::Goat},
                {U::GOOSE, S::Goose},
                {U::PRICE, S::Price},
                {U::CHOICE, S::Choice},
                {U::MOUTH, S::Mouth},
                {U::NEAR, S::NearDiphthong},
                {U::SQUARE, S::SquareVowel},
                {U::START, S::OpenA},
                {U::NORTH, S::OpenO},
                {U::FORCE, S::OpenO},
                {U::CURE, S::CureDiphthong},
                {U::HAPPY, S::Fleece},
                {U::LETTER, S::Strut},
                {U::COMMA, S::Strut}});
  p.bath = BathRule::Full;
  p.bathVowel = S::OpenA;
  p.yod = YodRule::Keep;
  p.mergedSets = {{U::BATH, U::PALM, U::START},
                  {U::CLOTH, U::LOT},
                  {U::THOUGHT, U::NORTH, U::FORCE},
                  {U::LETTER, U::STRUT, U::COMMA},
                  {U::HAPPY, U::FLEECE}};
  return p;
}

// The British-type accents that kept r: LOT, BATH and the rest as the British base has them, the r
// after a vowel said.
AccentProfile britishRhotic() {
  AccentProfile p = received();
  p.rhotic = true;
  setVowels(p, {{U::NURSE, S::Strut},
                {U::NEAR, S::Kit},
                {U::SQUARE, S::SquareVowel},
                {U::CURE, S::Foot},
                {U::LETTER, S::Strut}});
  p.mergedSets = {{U::BATH, U::PALM, U::START},
                  {U::CLOTH, U::LOT},
                  {U::THOUGHT, U::NORTH, U::FORCE},
                  {U::NURSE, U::LETTER, U::STRUT, U::COMMA},
                  {U::NEAR, U::KIT},
                  {U::CURE, U::FOOT},
                  {U::HAPPY, U::FLEECE}};
  return p;
}

void addMerger(AccentProfile& p, std::vector<Unit> units) {
  p.mergedSets.push_back(std::move(units));
}

void cotCaught(AccentProfile& p, Sound merged) {
  setVowels(p, {{U::LOT, merged}, {U::CLOTH, merged}, {U::THOUGHT, merged}});
  addMerger(p, {U::LOT, U::CLOTH, U::THOUGHT});
}

// AU Standard (Wells 1982, vol. 3; Cox and Palethorpe 2007)
AccentProfile auStandard() {
  AccentProfile p = received();
  p.bath = BathRule::AustralianList;
  p.flapping = true;
  p.weakKit = WeakKitRule::ExceptBeforeVelars;
  setVowels(p, {{U::CURE, S::OpenO},
                {U::FACE, S::ShiftedFace},
                {U::PRICE, S::ShiftedPrice},
                {U::MOUTH, S::FrontedMouth}});
  addMerger(p, {U::CURE, U::FORCE, U::NORTH, U::THOUGHT});
  addMerger(p, {U::BATH, U::TRAP});
  return p;
}

// CA Standard (Boberg 2010; Labov, Ash and Boberg 2006, ch. 15)
AccentProfile caStandard() {
  AccentProfile p = american();
  cotCaught(p, S::OpenA);
  addMerger(p, {U::LOT, U::CLOTH, U::THOUGHT, U::PALM});
  p.canadianRaising = true;
  p.lotBeforeR = LotBeforeRRule::North;  // sorry, tomorrow with NORTH (Boberg 2010)
  p.flapping = true;
  return p;
}

// CA Atlantic: the Maritimes flap and raise as the rest of Canada does (Boberg 2010). The dental
// stops of Newfoundland's th are written þ and dh, as in Ireland, so the letters show nothing of
// the Atlantic provinces' own.
AccentProfile caAtlantic() {
  return caStandard();
}

// IN Standard (Sailaja 2009; Wells 1982, vol. 3)
AccentProfile inStandard() {
  AccentProfile p = received();
  setVowels(p, {{U::THOUGHT, S::RoundedLot}, {U::FACE, S::TenseE}, {U::GOAT, S::TenseO}});
  addMerger(p, {U::LOT, U::CLOTH, U::THOUGHT});
  // v and w are one sound [ʋ]; it is written as English writes it, v in very and w in wife, as
  // an Indian reader spells the word, so neither letter stands for the other (Sailaja 2009, 2.3).
  return p;
}

// NZ Standard (Bauer and Warren 2004; Wells 1982, vol. 3)
AccentProfile nzStandard() {
  AccentProfile p = received();
  p.flapping = true;
  p.weakKit = WeakKitRule::All;
  setVowels(p, {{U::SQUARE, S::NearDiphthong}, {U::CURE, S::OpenO}});
  addMerger(p, {U::NEAR, U::SQUARE});
  addMerger(p, {U::CURE, U::FORCE, U::NORTH, U::THOUGHT});
  return p;
}

// UK Irish (Hickey 2004; Wells 1982, vol. 2)
AccentProfile ukIrish() {
  AccentProfile p = britishRhotic();
  p.bath = BathRule::None;
  setVowels(
      p, {{U::BATH, S::Trap}, {U::FACE, S::TenseE}, {U::SQUARE, S::TenseE}, {U::GOAT, S::TenseO}});
  addMerger(p, {U::BATH, U::TRAP});
  addMerger(p, {U::SQUARE, U::FACE});
  p.wh = true;
  return p;
}

// UK London (Wells 1982, vol. 2; Cruttenden 2014 on Estuary and Cockney)
AccentProfile ukLondon() {
  AccentProfile p = received();
  p.yod = YodRule::Coalesce;
  p.glottalling = true;
  // th-fronting (three = free) is Cockney, and h-dropping in content words too: the common speech
  // of London keeps both, and drops only the h of weak function words (Wells 1982, vol. 2, 4.2).
  p.hDropping = true;
  p.lVocalisation = true;
  setVowels(p, {{U::FACE, S::ShiftedFace},
                {U::PRICE, S::ShiftedPrice},
                {U::GOAT, S::ShiftedGoat},
                {U::MOUTH, S::LongA},
                {U::CURE, S::OpenO}});
  addMerger(p, {U::CURE, U::FORCE, U::NORTH, U::THOUGHT});
  return p;
}

// UK Midland Northern (Wells 1982, vol. 2; Beal 2008)
AccentProfile ukMidlandNorthern() {
  AccentProfile p = received();
  p.bath = BathRule::None;
  setVowels(p, {{U::BATH, S::Trap},
                {U::STRUT, S::Foot},
                {U::FACE, S::TenseE},
                {U::GOAT, S::TenseO},
                {U::HAPPY, S::Kit}});
  p.mergedSets = {{U::BATH, U::TRAP},    {U::PALM, U::START},
                  {U::CLOTH, U::LOT},    {U::THOUGHT, U::NORTH, U::FORCE},
                  {U::LETTER, U::COMMA}, {U::STRUT, U::FOOT},
                  {U::HAPPY, U::KIT}};
  return p;
}

// UK Midland Southern: Birmingham and the Black Country (Wells 1982, vol. 2; Clark 2008)
AccentProfile ukMidlandSouthern() {
  AccentProfile p = received();
  p.bath = BathRule::None;
  setVowels(p, {{U::BATH, S::Trap},
                {U::STRUT, S::Foot},
                {U::PRICE, S::BackedPrice},
                {U::FACE, S::LoweredFace},
                {U::GOAT, S::ShiftedGoat}});
  p.mergedSets = {{U::BATH, U::TRAP},    {U::PALM, U::START},
                  {U::CLOTH, U::LOT},    {U::THOUGHT, U::NORTH, U::FORCE},
                  {U::LETTER, U::COMMA}, {U::STRUT, U::FOOT},
                  {U::HAPPY, U::FLEECE}};
  p.hDropping = true;
  return p;
}

// UK RP (Wells 1982, vol. 2; Cruttenden 2014)
AccentProfile ukRp() {
  return received();
}

// UK Scottish (Wells 1982, vol. 2; Stuart-Smith 2004)
AccentProfile ukScottish() {
  AccentProfile p = britishRhotic();
  p.bath = BathRule::None;
  setVowels(p, {{U::FOOT, S::Goose},
                {U::BATH, S::Trap},
                {U::PALM, S::Trap},
                {U::THOUGHT, S::RoundedLot},
                {U::FACE, S::TenseE},
                {U::GOAT, S::TenseO},
                {U::NEAR, S::Fleece},
                {U::SQUARE, S::TenseE},
                {U::START, S::Trap},
                {U::NORTH, S::RoundedLot},
                {U::FORCE, S::TenseO},
                {U::CURE, S::Goose}});
  p.nurseSplit = true;
  p.wh = true;
  p.velarFricative = true;
  p.mergedSets = {{U::TRAP, U::BATH, U::PALM, U::START},
                  {U::LOT, U::CLOTH, U::THOUGHT, U::NORTH},
                  {U::FOOT, U::GOOSE, U::CURE},
                  {U::FACE, U::SQUARE},
                  {U::HAPPY, U::FLEECE},
                  {U::GOAT, U::FORCE},
                  {U::FLEECE, U::NEAR},
                  {U::STRUT, U::COMMA, U::LETTER}};
  return p;
}

// UK Southwestern (Wells 1982, vol. 2; Wakelin 1986)
AccentProfile ukSouthwestern() {
  AccentProfile p = britishRhotic();
  p.bathVowel = S::LongA;
  setVowels(p, {{U::PALM, S::LongA}, {U::START, S::LongA}});
  p.hDropping = true;
  return p;
}

// UK Wales (Wells 1982, vol. 2; Penhallurick 2004)
AccentProfile ukWales() {
  AccentProfile p = received();
  p.bath = BathRule::None;
  setVowels(p, {{U::BATH, S::Trap}, {U::FACE, S::TenseE}, {U::GOAT, S::TenseO}});
  p.mergedSets = {{U::BATH, U::TRAP},
                  {U::PALM, U::START},
                  {U::CLOTH, U::LOT},
                  {U::THOUGHT, U::NORTH, U::FORCE},
                  {U::LETTER, U::STRUT, U::COMMA},
                  {U::HAPPY, U::FLEECE}};
  return p;
}

// US Hawaiian (Sakoda and Siegel 2003; Drager 2012)
AccentProfile usHawaiian() {
  AccentProfile p = american();
  cotCaught(p, S::OpenA);
  addMerger(p, {U::LOT, U::CLOTH, U::THOUGHT, U::PALM});
  setVowels(p, {{U::FACE, S::TenseE}, {U::GOAT, S::TenseO}});
  // th-stopping (three = tree) is Pidgin's; Hawaii English keeps th (Drager 2012).
  p.flapping = true;
  return p;
}

// US Inland Northern: the Northern Cities Shift (Labov, Ash and Boberg 2006, ch. 14)
AccentProfile usInlandNorthern() {
  AccentProfile p = american();
  setVowels(p, {{U::TRAP, S::TenseE},
                {U::BATH, S::TenseE},
                {U::LOT, S::Trap},
                {U::PALM, S::Trap},
                {U::START, S::Trap},
                {U::THOUGHT, S::OpenA},
                {U::CLOTH, S::OpenA}});
  p.mergedSets = {{U::LOT, U::PALM, U::START},
                  {U::CLOTH, U::THOUGHT},
                  {U::NORTH, U::FORCE},
                  {U::BATH, U::TRAP},
                  {U::NURSE, U::LETTER, U::STRUT, U::COMMA},
                  {U::NEAR, U::KIT},
                  {U::SQUARE, U::DRESS},
                  {U::CURE, U::FOOT},
                  {U::HAPPY, U::FLEECE}};
  p.flapping = true;
  return p;
}

// US Midland (Labov, Ash and Boberg 2006, ch. 19)
AccentProfile usMidland() {
  AccentProfile p = american();
  p.flapping = true;
  return p;
}

// US NYC (Labov 1966; Labov, Ash and Boberg 2006, ch. 17)
AccentProfile usNyc() {
  AccentProfile p = american();
  withoutR(p);
  // father and cart (long) stay apart from bother and cot (short) once the r is gone.
  p.vowel(U::LOT) = S::RoundedLot;
  p.mergedSets.front() = {U::PALM, U::START};
  p.lotBeforeR = LotBeforeRRule::Lot;  // orange, horrible, forest with LOT
  p.shortASplit = true;
  p.hurryStrut = true;
  p.flapping = true;
  return p;
}

// US New England: Eastern, Boston (Wells 1982, vol. 3; Labov, Ash and Boberg 2006, ch. 16)
AccentProfile usNewEngland() {
  AccentProfile p = american();
  withoutR(p);
  setVowels(p, {{U::LOT, S::RoundedLot},
                {U::CLOTH, S::RoundedLot},
                {U::THOUGHT, S::RoundedLot},
                {U::PALM, S::LongA},
                {U::START, S::LongA}});
  p.lotBeforeR = LotBeforeRRule::Lot;
  p.bath = BathRule::NewEnglandList;
  p.bathVowel = S::LongA;
  p.mergedSets = {{U::LOT, U::CLOTH, U::THOUGHT},
                  {U::PALM, U::START, U::BATH},
                  {U::NORTH, U::FORCE},
                  {U::BATH, U::TRAP},
                  {U::LETTER, U::STRUT, U::COMMA},
                  {U::HAPPY, U::FLEECE}};
  p.hurryStrut = true;
  p.flapping = true;
  return p;
}

// US North Central (Labov, Ash and Boberg 2006, ch. 14; Allen 1973)
AccentProfile usNorthCentral() {
  AccentProfile p = american();
  cotCaught(p, S::OpenA);
  addMerger(p, {U::LOT, U::CLOTH, U::THOUGHT, U::PALM});
  setVowels(p, {{U::FACE, S::TenseE}, {U::GOAT, S::TenseO}});
  p.trapBeforeG = true;
  p.flapping = true;
  return p;
}

// US Pitts (Johnstone, Bhasin and Wittkofski 2002; Labov, Ash and Boberg 2006, ch. 19)
AccentProfile usPitts() {
  AccentProfile p = american();
  cotCaught(p, S::RoundedLot);
  p.vowel(U::PALM) = S::RoundedLot;
  addMerger(p, {U::LOT, U::CLOTH, U::THOUGHT, U::PALM});
  p.vowel(U::MOUTH) = S::LongA;
  p.fillFeel = true;
  p.flapping = true;
  return p;
}

// US South Florida (Carter and Lynch 2015): flapping where General American flaps
AccentProfile usSouthFlorida() {
  AccentProfile p = american();
  cotCaught(p, S::OpenA);
  addMerger(p, {U::LOT, U::CLOTH, U::THOUGHT, U::PALM});
  p.flapping = true;
  return p;
}

// US Southern (Thomas 2004; Labov, Ash and Boberg 2006, ch. 18)
AccentProfile usSouthern() {
  AccentProfile p = american();
  p.pinPen = true;
  p.priceMonophthong = true;
  p.flapping = true;
  return p;
}

// US Western (Labov, Ash and Boberg 2006, ch. 20)
AccentProfile usWestern() {
  AccentProfile p = american();
  cotCaught(p, S::OpenA);
  addMerger(p, {U::LOT, U::CLOTH, U::THOUGHT, U::PALM});
  p.flapping = true;
  return p;
}

// ZA Standard (Bowerman 2004; Lass 2002)
AccentProfile zaStandard() {
  AccentProfile p = received();
  p.kitSplit = true;
  p.vowel(U::CURE) = S::OpenO;
  addMerger(p, {U::CURE, U::FORCE, U::NORTH, U::THOUGHT});
  return p;
}

struct LabelledProfile {
  std::string_view label;  // as the accent catalog has it
  AccentProfile (*make)();
};

// Each accent of the catalog, by its label.
constexpr LabelledProfile kProfiles[] = {
    {"AU Standard", auStandard},
    {"CA Atlantic", caAtlantic},
    {"CA Standard", caStandard},
    {"IN Standard", inStandard},
    {"NZ Standard", nzStandard},
    {"UK Irish", ukIrish},
    {"UK London", ukLondon},
    {"UK Midland Northern", ukMidlandNorthern},
    {"UK Midland Southern", ukMidlandSouthern},
    {"UK RP", ukRp},
    {"UK Scottish", ukScottish},
    {"UK Southwestern", ukSouthwestern},
    {"UK Wales", ukWales},
    {"US Hawaiian", usHawaiian},
    {"US Inland Northern", usInlandNorthern},
    {"US Midland", usMidland},
    {"US NYC", usNyc},
    {"US New England", usNewEngland},
    {"US North Central", usNorthCentral},
    {"US Pitts", usPitts},
    {"US South Florida", usSouthFlorida},
    {"US Southern", usSouthern},
    {"US Western", usWestern},
    {"ZA Standard", zaStandard},
};

constexpr bool everyAccentHasAProfile() {
  for (const AccentTable& accent : accentCatalog) {
    if (std::none_of(std::begin(kProfiles), std::end(kProfiles),
                     [&](const LabelledProfile& p) { return p.label == accent.label; })) {
      return false;
    }
  }
  return true;
}
static_assert(everyAccentHasAProfile(), "every accent of the catalog needs a profile");

}  // namespace

const AccentProfile& profileOf(const AccentTable& accent) {
  static const std::array<AccentProfile, accentCatalog.size()> profiles = [] {
    std::array<AccentProfile, accentCatalog.size()> made;
    for (std::size_t a = 0; a < accentCatalog.size(); ++a) {
      made[a] =
          std::find_if(std::begin(kProfiles), std::end(kProfiles), [&](const LabelledProfile& p) {
            return p.label == accentCatalog[a].label;
          })->make();
    }
    return made;
  }();
  return profiles.at(static_cast<std::size_t>(accent.number - 1));
}

}  // namespace zrv::words_tool

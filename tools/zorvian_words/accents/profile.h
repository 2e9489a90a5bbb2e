#pragma once

// What an accent is made of: the base it reads, the sound of each lexical set, the spelling of
// each sound, its rules and the lexical sets it says alike.

#include <cstdint>
#include <vector>

#include "accents/sounds.h"
#include "base/lexical_sets.h"
#include "words/accent_catalog.h"

namespace zrv::words_tool {

/// What an accent does with the yod of "tune".
enum class YodRule : std::uint8_t { Drop, Keep, Coalesce };
/// What an accent does with the th of "think" and "this".
enum class ThRule : std::uint8_t { Keep, Stop, Front };
/// How far an accent has BATH apart from TRAP.
enum class BathRule : std::uint8_t { None, Full, AustralianList, NewEnglandList };
/// The vowel of an American accent in orange, sorry, moral: as the dictionary has it (NORTH in
/// orange, LOT in sorry), always LOT (New York, Boston) or always NORTH (Canada).
enum class LotBeforeRRule : std::uint8_t { AsDictionary, Lot, North };
/// Which unstressed KIT vowels of a word with a stressed vowel an accent says as the schwa
/// (roses = Rosa's); the KIT of a weak monosyllable ("in") keeps its vowel.
enum class WeakKitRule : std::uint8_t { None, ExceptBeforeVelars, All };

/// One accent: the base it reads, the sound of each lexical set and the letters of each sound,
/// its rules, and the lexical sets its handbook description says alike (with the rules, the only
/// reason two words may be spelled alike; see licensedMergers).
struct AccentProfile {
  BaseKind base = BaseKind::American;
  bool rhotic = true;
  Sound vowels[kUnitCount - kFirstVowelUnit];  // indexed by vowel unit; see vowel()
  SoundSpellings spellings = standardSpellings();
  BathRule bath = BathRule::None;
  Sound bathVowel = Sound::OpenA;
  YodRule yod = YodRule::Drop;
  ThRule th = ThRule::Keep;
  WeakKitRule weakKit = WeakKitRule::None;
  LotBeforeRRule lotBeforeR = LotBeforeRRule::AsDictionary;
  bool maryMarryMerry = false;  // TRAP, DRESS and SQUARE alike before r and a vowel
  bool nurseSplit = false;      // fir, fern, fur apart (Scotland)
  bool canadianRaising = false;
  bool priceMonophthong = false;  // PRICE long a except before voiceless consonants
  bool pinPen = false;            // DRESS as KIT before nasals
  bool fillFeel = false;          // FLEECE as KIT and GOOSE as FOOT before l
  bool trapBeforeG = false;       // TRAP as the FACE vowel before g
  bool shortASplit = false;  // TRAP tensed before m n b d g f th s sh closing a syllable, except
                             // in function words
  bool hurryStrut = false;   // hurry, worry, courage with STRUT, not NURSE (hurry ≠ furry)
  bool kitSplit = false;     // KIT central except by velars, after h, first and before sh (ZA)
  bool flapping = false;     // t and d tapped between a vowel and a weak vowel
  bool glottalling = false;  // t as a glottal stop after a vowel, not before a strong vowel
  bool hDropping = false;    // the h of weak function words (he, him, had); never in content words
  bool lVocalisation = false;
  bool vwMerger = false;
  bool wh = false;                            // which ≠ witch
  bool velarFricative = false;                // /x/ in loch, apart from lock
  std::vector<std::vector<Unit>> mergedSets;  // lexical sets said alike

  /// The sound of a vowel unit.
  Sound vowel(Unit unit) const { return vowels[static_cast<int>(unit) - kFirstVowelUnit]; }
  Sound& vowel(Unit unit) { return vowels[static_cast<int>(unit) - kFirstVowelUnit]; }
};

/// The profile of an accent of the catalog, found by its label.
const AccentProfile& profileOf(const AccentTable& accent);

}  // namespace zrv::words_tool

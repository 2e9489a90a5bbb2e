/*
 * Turns a base word's segments into the sounds one accent says, spells those sounds in the
 * accent's letters, and collects the sounds an accent's switches can give. realise makes two
 * passes. The first maps each segment to one sound, or to none. Vowels go through vowelSound and
 * its neighbour rules; yod, non-rhotic r, h, x, wh and th are handled consonant by consonant, and
 * each dropped segment is recorded with a reason. The second pass rewrites t, d and l by the
 * sounds around them, so it runs only once the first has settled the vowels and the r.
 */
#include "accents/realise.h"

namespace zrv::words_tool {
namespace {

using S = Sound;
using U = Unit;

// True only for the units P, T, K, F, TH, S, SH and CH; Canadian raising and the PRICE monophthong
// test the following unit with it.
bool isVoicelessUnit(Unit unit) {
  switch (unit) {
    case U::P:
    case U::T:
    case U::K:
    case U::F:
    case U::TH:
    case U::S:
    case U::SH:
    case U::CH:
      return true;
    default:
      return false;
  }
}

// The consonant units and the consonant sounds come in the same order.
static_assert(static_cast<int>(U::B) == static_cast<int>(S::B) &&
              static_cast<int>(U::ZH) == static_cast<int>(S::ZH));

// Relies on the static_assert above: a consonant unit has the same number as its sound, so the
// cast maps B to B and ZH to ZH. Only meaningful for the consonant units in that range.
Sound consonantSound(Unit unit) {
  return static_cast<Sound>(static_cast<int>(unit));
}

// Bounds-checked so callers can look ahead (i + 1, i + 2) without testing the size first; a
// position past the end never matches.
bool unitAt(const std::vector<Segment>& s, std::size_t i, Unit unit) {
  return i < s.size() && s[i].unit == unit;
}

bool vowelUnitAt(const std::vector<Segment>& s, std::size_t i) {
  return i < s.size() && isVowelUnit(s[i].unit);
}

// The sound of the vowel at `i` in the accent, with the rules that look at its neighbours.
// Whether the word has a vowel with a primary or secondary stress.
bool hasStressedVowel(const std::vector<Segment>& s) {
  // Any stress above zero counts, secondary included, so only a word with no stressed vowel at all
  // keeps an unstressed KIT from reducing.
  for (const Segment& segment : s) {
    if (isVowelUnit(segment.unit) && segment.stress > 0) {
      return true;
    }
  }
  return false;
}

// X counts as velar here, unlike the velar test in vowelSound's weak-KIT rule.
bool isVelar(Unit unit) {
  return unit == U::K || unit == U::G || unit == U::NG || unit == U::X;
}

// South Africa's KIT: [ɪ] by a velar, after h, at the start of a word and before sh; a central
// [ə] elsewhere (Lass 2002; Wells 1982, vol. 3, 8.3).
bool keepsCloseKit(const std::vector<Segment>& s, std::size_t i) {
  // A word edge reads as COMMA, which is neither velar nor HH, SH or ZH, so only the explicit i ==
  // 0 test keeps a word-initial KIT close.
  const Unit before = i > 0 ? s[i - 1].unit : U::COMMA;
  const Unit after = i + 1 < s.size() ? s[i + 1].unit : U::COMMA;
  return i == 0 || isVelar(before) || isVelar(after) || before == U::HH || after == U::SH ||
         after == U::ZH;
}

// Resolves one vowel segment in a fixed order. BATH first becomes the accent's bath vowel or falls
// back to TRAP. American LOT before r may then become NORTH, and the Mary–marry–merry merger
// catches TRAP, DRESS and SQUARE before r plus a vowel. Only after that do the per-vowel rules in
// the switch run. A vowel that no rule catches takes the accent's plain vowel for its possibly
// rewritten unit.
Sound vowelSound(const BaseWord& word, std::size_t i, const AccentProfile& a) {
  const std::vector<Segment>& s = word.segments;
  const Segment& x = s[i];
  const Unit next = i + 1 < s.size() ? s[i + 1].unit : U::COMMA;
  // False at the end of the word, so the "before a consonant" rules never fire word-finally.
  const bool nextIsConsonant = i + 1 < s.size() && !isVowelUnit(next);
  const bool rThenVowel = next == U::R && vowelUnitAt(s, i + 2);
  Unit unit = x.unit;
  if (unit == U::BATH) {
    // A BATH segment is long under the Full rule, or under a list rule whose tag the segment
    // carries. For example, an AustralianList accent lengthens only segments with bath.australian
    // set. Every other BATH segment continues as TRAP, so the TRAP rules below apply to it.
    const bool longHere = a.bath == BathRule::Full ||
                          (a.bath == BathRule::AustralianList && x.bath.australian) ||
                          (a.bath == BathRule::NewEnglandList && x.bath.newEngland);
    if (longHere) {
      return a.bathVowel;
    }
    unit = U::TRAP;
  }
  if (a.base == BaseKind::American && unit == U::LOT && next == U::R) {
    // Under AsDictionary, only a LOT that came from the dictionary's AO phoneme goes to NORTH.
    const bool north = a.lotBeforeR == LotBeforeRRule::North ||
                       (a.lotBeforeR == LotBeforeRRule::AsDictionary && x.source == Phoneme::AO);
    if (north) {
      unit = U::NORTH;  // "orange", "moral" (and in Canada "sorry"): NORTH before r
    }
  }
  // Runs before the switch, so a merged TRAP never reaches the tensing rules: a TRAP followed by r
  // and then a vowel takes the DRESS vowel.
  if (a.maryMarryMerry && rThenVowel &&
      (unit == U::TRAP || unit == U::DRESS || unit == U::SQUARE)) {
    return a.vowel(U::DRESS);
  }
  switch (unit) {
    case U::TRAP:
      // Tenses before any g, in function words and before a vowel too, unlike the short-a split
      // below.
      if (a.trapBeforeG && next == U::G) {
        return S::TenseE;
      }
      // Tenses TRAP only in content words, and only when the next consonant is not itself followed
      // by a vowel. For example, a TRAP followed by n at the word's end tenses, but one followed
      // by n and then a vowel does not. Only the nine consonants listed below trigger it.
      if (a.shortASplit && !word.functionWord && nextIsConsonant && !vowelUnitAt(s, i + 2)) {
        switch (next) {
          case U::M:
          case U::N:
          case U::B:
          case U::D:
          case U::G:
          case U::F:
          case U::TH:
          case U::S:
          case U::SH:
            return S::TenseE;
          default:
            break;
        }
      }
      break;
    case U::DRESS:
      // pin–pen merger: DRESS before m, n or ng takes the accent's KIT vowel.
      if (a.pinPen && (next == U::M || next == U::N || next == U::NG)) {
        return a.vowel(U::KIT);
      }
      break;
    case U::KIT:
      // The split is checked first, so in a kitSplit accent an unstressed KIT that is not kept
      // close becomes CentralKit, not the weak vowel.
      if (a.kitSplit && !keepsCloseKit(s, i)) {
        return S::CentralKit;
      }
      if (x.stress == 0 && a.weakKit != WeakKitRule::None && hasStressedVowel(s)) {
        // Under any rule but All, a KIT before NG, K or G stays KIT; the other weak KITs take the
        // accent's COMMA vowel.
        const bool velar = next == U::NG || next == U::K || next == U::G;
        if (a.weakKit == WeakKitRule::All || !velar) {
          return a.vowel(U::COMMA);
        }
      }
      break;
    case U::FLEECE:
      // fill–feel merger: FLEECE before l takes the KIT vowel, and GOOSE before l (below) takes
      // FOOT.
      if (a.fillFeel && next == U::L) {
        return a.vowel(U::KIT);
      }
      break;
    case U::GOOSE:
      if (a.fillFeel && next == U::L) {
        return a.vowel(U::FOOT);
      }
      break;
    case U::NURSE:
      // The hurry words are checked first. The nurse split then goes by the first spelled letter:
      // i or y gives Kit, e gives Dress, and anything else gives Strut, including a segment with
      // no letters, which reads as 'u'.
      if (a.hurryStrut && x.hurry) {
        return a.vowel(U::STRUT);
      }
      if (a.nurseSplit) {
        const char first = x.letters.empty() ? 'u' : x.letters.front();
        return first == 'i' || first == 'y' ? S::Kit : first == 'e' ? S::Dress : S::Strut;
      }
      break;
    case U::PRICE:
      // Raising wins over the monophthong. The monophthong then applies wherever no voiceless
      // consonant follows, including word-finally and before a vowel.
      if (a.canadianRaising && nextIsConsonant && isVoicelessUnit(next)) {
        return S::RaisedPrice;
      }
      if (a.priceMonophthong && !(nextIsConsonant && isVoicelessUnit(next))) {
        return S::LongA;
      }
      break;
    case U::MOUTH:
      if (a.canadianRaising && nextIsConsonant && isVoicelessUnit(next)) {
        return S::RaisedMouth;
      }
      break;
    default:
      break;
  }
  return a.vowel(unit);
}

bool isWeakVowel(const std::vector<Sounded>& out, std::size_t j) {
  // Consonants carry kNoStress, but they fail the vowel test anyway, so only a vowel with stress
  // zero counts.
  return j < out.size() && isVowelSound(out[j].sound) && out[j].stress == 0;
}

bool vowelSoundAt(const std::vector<Sounded>& out, std::size_t j) {
  return j < out.size() && isVowelSound(out[j].sound);
}

// A t or d before a weak vowel and a syllable-closing n keeps its stop ("button", "sudden").
bool beforeSyllabicN(const std::vector<Sounded>& out, std::size_t j) {
  // Position j + 1 is the weak vowel the caller has already checked; j + 2 must be N, and that N
  // must end the word or come before a non-vowel. For "button": t, then a weak vowel, then a final
  // n, so the t is not flapped.
  return j + 2 < out.size() && out[j + 2].sound == S::N &&
         (j + 3 == out.size() || !vowelSoundAt(out, j + 3));
}

}  // namespace

AccentWord realise(const BaseWord& word, const AccentProfile& a) {
  const std::vector<Segment>& s = word.segments;
  AccentWord result;
  std::vector<Sounded>& out = result.sounds;
  // A wh W pushes two sounds, so the output can be longer than the segments.
  out.reserve(s.size() + 2);
  const auto drop = [&](std::size_t i, std::string_view why) {
    result.dropped.emplace_back(static_cast<std::int16_t>(i), why);
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const Segment& x = s[i];
    // Each sound keeps the index of the segment it came from, so sounds and drops can be traced
    // back to the base word.
    const auto base = static_cast<std::int16_t>(i);
    if (isVowelUnit(x.unit)) {
      out.push_back({vowelSound(word, i, a), x.stress, base});
      continue;
    }
    if (x.unit == U::Yod) {
      // American English keeps the yod its dictionary writes before a weak vowel (menu,
      // continue); London coalesces it with t and d and drops it elsewhere (new).
      const bool coalesces = a.yod == YodRule::Coalesce && !out.empty() &&
                             (out.back().sound == S::T || out.back().sound == S::D);
      if (coalesces) {
        // Rewrites the previous sound in place, so the merged sound keeps the T or D segment's
        // base index.
        out.back().sound = out.back().sound == S::T ? S::CH : S::JH;  // "tune", "due"
        drop(i, "yod coalescence");
      } else if ((a.yod == YodRule::Drop && !x.americanYod) || a.yod == YodRule::Coalesce) {
        drop(i, "yod dropping");
      } else {
        out.push_back({S::Y, Phone::kNoStress, base});
      }
      continue;
    }
    // Drops r only when neither another r nor a vowel follows, so an r before a vowel stays; of a
    // doubled r, the first stays and only the second is tested.
    if (x.unit == U::R && !a.rhotic && !unitAt(s, i + 1, U::R) && !vowelUnitAt(s, i + 1)) {
      // "fire", "hour": the r-less accents say a schwa where the r was after a diphthong.
      const bool afterDiphthong =
          !out.empty() &&
          (unitAt(s, i - 1, U::PRICE) || unitAt(s, i - 1, U::MOUTH) || unitAt(s, i - 1, U::CHOICE));
      if (afterDiphthong) {
        // The schwa is Strut with stress 0, so the second pass treats it as a weak vowel.
        out.push_back({S::Strut, 0, base});
      } else {
        drop(i, "non-rhotic");
      }
      continue;
    }
    // Needs both the accent's h-dropping and the word's own hDroppable flag.
    if (x.unit == U::HH && a.hDropping && word.hDroppable) {
      drop(i, "h-dropping");
      continue;
    }
    if (x.unit == U::X) {
      out.push_back({a.velarFricative ? S::X : S::K, Phone::kNoStress, base});
      continue;
    }
    // Pushes HH and then falls through, so the W is still added after it, and vwMerger may turn
    // that W into V.
    if (x.unit == U::W && x.fromWh && a.wh) {
      out.push_back({S::HH, Phone::kNoStress, base});
    }
    Sound sound = consonantSound(x.unit);
    if (a.th == ThRule::Stop) {
      // Stopping turns TH and DH into T and D. Fronting turns TH into F everywhere, but DH into V
      // only after the first segment, so a word-initial DH stays.
      sound = sound == S::TH ? S::T : sound == S::DH ? S::D : sound;
    } else if (a.th == ThRule::Front) {
      sound = sound == S::TH ? S::F : (sound == S::DH && i > 0) ? S::V : sound;
    }
    if (a.vwMerger && sound == S::W) {
      sound = S::V;
    }
    out.push_back({sound, Phone::kNoStress, base});
  }
  // The rules that look at the sounds around a consonant, once the vowels and the r are settled.
  for (std::size_t j = 1; j < out.size(); ++j) {
    Sound& c = out[j].sound;
    const bool afterVowel = vowelSoundAt(out, j - 1) || (a.rhotic && out[j - 1].sound == S::R);
    if (a.flapping && (c == S::T || c == S::D) && afterVowel && isWeakVowel(out, j + 1) &&
        !beforeSyllabicN(out, j)) {
      c = S::Flap;
    } else if (a.glottalling && c == S::T && vowelSoundAt(out, j - 1)) {
      const bool last = j + 1 == out.size();
      const bool beforeConsonant = j + 1 < out.size() && !vowelSoundAt(out, j + 1) &&
                                   out[j + 1].sound != S::R && out[j + 1].sound != S::Y &&
                                   out[j + 1].sound != S::W;
      if (last || beforeConsonant || isWeakVowel(out, j + 1)) {
        c = S::Glottal;
      }
    } else if (a.lVocalisation && c == S::L && vowelSoundAt(out, j - 1) &&
               !vowelSoundAt(out, j + 1)) {
      // Applies after a vowel whenever no vowel follows, word-finally included.
      c = S::W;  // "milk", "bottle"
    }
  }
  return result;
}

std::string spell(const AccentWord& word, const AccentProfile& accent) {
  std::string text;
  text.reserve(word.sounds.size() * 2);
  for (const Sounded& sound : word.sounds) {
    // Spellings are joined with no separator, so digraph spellings simply run together.
    text += accent.spellings[sound.sound];
  }
  return text;
}

// The consonants come from the units before Yod, through the same cast as consonantSound. Then
// come the accent's vowel table and the extra sounds that each switched-on rule gives.
std::set<Sound> soundsOf(const AccentProfile& a) {
  std::set<Sound> sounds;
  for (int u = 0; u < kFirstVowelUnit; ++u) {
    if (u < static_cast<int>(U::Yod)) {
      sounds.insert(consonantSound(static_cast<Unit>(u)));
    }
  }
  for (Sound v : a.vowels) {
    sounds.insert(v);
  }
  if (a.bath != BathRule::None) {
    sounds.insert(a.bathVowel);
  }
  if (a.flapping) {
    sounds.insert(S::Flap);
  }
  if (a.glottalling) {
    sounds.insert(S::Glottal);
  }
  if (a.canadianRaising) {
    sounds.insert(S::RaisedPrice);
    sounds.insert(S::RaisedMouth);
  }
  if (a.priceMonophthong) {
    sounds.insert(S::LongA);
  }
  if (a.shortASplit || a.trapBeforeG) {
    sounds.insert(S::TenseE);
  }
  if (a.velarFricative) {
    sounds.insert(S::X);
  }
  if (a.kitSplit) {
    sounds.insert(S::CentralKit);
  }
  return sounds;
}

}  // namespace zrv::words_tool

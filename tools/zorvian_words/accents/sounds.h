#pragma once

// The sounds the accents say, and the Zorvian letters each is written with.

#include <array>
#include <cstdint>
#include <string_view>

namespace zrv::words_tool {

/// The sounds an accent says, each with a standard Zorvian spelling (see standardSpellings). Two
/// sounds share a spelling only when no accent uses both.
enum class Sound : std::uint8_t {
  // clang-format off
  B, CH, D, DH, F, G, HH, JH, K, L, M, N, NG, P, R, S, SH, T, TH, V, W, Y, Z, ZH,  // DH: dh
  Flap,          // the tap of "water" and "ladder" in the accents that flap t and d alike
  Glottal,       // the glottal stop of London "butter"
  X,             // x: the fricative of Scottish "loch"
  Kit,           // i
  Dress,         // e
  Trap,          // a
  RoundedLot,    // o: the rounded short o of British "hot"
  OpenA,         // ā: father, American "hot"
  Strut,         // u: strut, and the schwa of "about" and r-less "butter"
  Foot,          // ú
  OpenO,         // å: thought, north
  Nurse,         // ů: the r-less long vowel of "bird"
  Fleece,        // ī
  Face,          // ē
  Goat,          // ō
  Goose,         // ū
  Price,         // ai
  Choice,        // oi
  Mouth,         // au
  NearDiphthong, // iu: r-less "near"
  SquareVowel,   // է: "square", "Mary"
  CureDiphthong, // úu: r-less "cure"
  TenseE,        // é: a long close e (one-vowel FACE, tensed TRAP)
  TenseO,        // ó: a long close o (one-vowel GOAT)
  LongA,         // á: a long front a (Southern "time", Boston "car")
  RaisedPrice,   // ui: Canadian "right"
  RaisedMouth,   // ou: Canadian "about"
  ShiftedFace,   // ei: Australian and London "face"
  ShiftedPrice,  // āi: Australian and London "price"
  ShiftedGoat,   // ou: London and Birmingham "goat"
  BackedPrice,   // åi: Birmingham "price", apart from its "choice"
  LoweredFace,   // ui: Birmingham "face"
  FrontedMouth,  // ao: Australian "mouth"
  CentralKit,    // ə: South African "bit", never at the start of a word
  // clang-format on
};

inline constexpr int kSoundCount = static_cast<int>(Sound::CentralKit) + 1;

/// A spelling for every sound, indexed by Sound.
class SoundSpellings {
 public:
  std::string_view operator[](Sound sound) const { return spellings_[index(sound)]; }
  /// Spells `sound` as `spelling`: lower-case ASCII letters and the special letters that the
  /// program's case transfer knows; ɾ, ʔ and ə, which have no capitals there, only for sounds
  /// that never begin a word.
  void set(Sound sound, std::string_view spelling) { spellings_[index(sound)] = spelling; }

 private:
  static std::size_t index(Sound sound) { return static_cast<std::size_t>(sound); }
  std::array<std::string_view, kSoundCount> spellings_{};
};

/// The spellings every accent starts from; an accent may spell a sound of its own otherwise.
const SoundSpellings& standardSpellings();

/// The standard spelling of a sound (standardSpellings()[sound]).
std::string_view spellingOf(Sound sound);

/// A short name of the sound for reports ("Flap", "OpenA").
std::string_view soundName(Sound sound);

inline bool isVowelSound(Sound sound) {
  return sound >= Sound::Kit;
}

}  // namespace zrv::words_tool

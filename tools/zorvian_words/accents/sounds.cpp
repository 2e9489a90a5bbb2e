/*
 * Holds one table that gives each Sound its standard Zorvian spelling and its report name, and
 * builds the standard SoundSpellings from it once. The rows are indexed directly by the enum's
 * value, so spellingOf and soundName are plain array lookups, and a compile-time check keeps the
 * rows in enum order.
 */
#include "accents/sounds.h"

#include "lexicon/enum_tables.h"

namespace zrv::words_tool {
namespace {

using S = Sound;

// One row of the table: the sound, its standard spelling, and the short name used in reports.
struct SoundInfo {
  Sound sound;
  std::string_view spelling;
  std::string_view name;
};

// Indexed by Sound. docs/orthography.md shows the same table; a test keeps the two alike.
constexpr std::array<SoundInfo, kSoundCount> kSounds = {{
    {S::B, "b", "B"},
    {S::CH, "ч", "CH"},
    {S::D, "d", "D"},
    {S::DH, "dh", "DH"},
    {S::F, "f", "F"},
    {S::G, "g", "G"},
    {S::HH, "h", "HH"},
    {S::JH, "j", "JH"},
    {S::K, "k", "K"},
    {S::L, "l", "L"},
    {S::M, "m", "M"},
    {S::N, "n", "N"},
    {S::NG, "ŋ", "NG"},
    {S::P, "p", "P"},
    {S::R, "r", "R"},
    {S::S, "s", "S"},
    {S::SH, "ћ", "SH"},
    {S::T, "t", "T"},
    {S::TH, "þ", "TH"},
    {S::V, "v", "V"},
    {S::W, "w", "W"},
    {S::Y, "y", "Y"},
    {S::Z, "z", "Z"},
    {S::ZH, "zh", "ZH"},
    {S::Flap, "ɾ", "Flap"},
    {S::Glottal, "ʔ", "Glottal"},
    {S::X, "x", "X"},
    {S::Kit, "i", "Kit"},
    {S::Dress, "e", "Dress"},
    {S::Trap, "a", "Trap"},
    {S::RoundedLot, "o", "RoundedLot"},
    {S::OpenA, "ā", "OpenA"},
    {S::Strut, "u", "Strut"},
    {S::Foot, "ú", "Foot"},
    {S::OpenO, "å", "OpenO"},
    {S::Nurse, "ů", "Nurse"},
    {S::Fleece, "ī", "Fleece"},
    {S::Face, "ē", "Face"},
    {S::Goat, "ō", "Goat"},
    {S::Goose, "ū", "Goose"},
    {S::Price, "ai", "Price"},
    {S::Choice, "oi", "Choice"},
    {S::Mouth, "au", "Mouth"},
    {S::NearDiphthong, "iu", "NearDiphthong"},
    {S::SquareVowel, "է", "SquareVowel"},
    {S::CureDiphthong, "úu", "CureDiphthong"},
    {S::TenseE, "é", "TenseE"},
    {S::TenseO, "ó", "TenseO"},
    {S::LongA, "á", "LongA"},
    {S::RaisedPrice, "ui", "RaisedPrice"},
    {S::RaisedMouth, "ou", "RaisedMouth"},
    {S::ShiftedFace, "ei", "ShiftedFace"},
    {S::ShiftedPrice, "āi", "ShiftedPrice"},
    {S::ShiftedGoat, "ou", "ShiftedGoat"},
    {S::BackedPrice, "åi", "BackedPrice"},
    {S::LoweredFace, "ui", "LoweredFace"},
    {S::FrontedMouth, "ao", "FrontedMouth"},
    {S::CentralKit, "ə", "CentralKit"},
}};

// The lookups below index rows by the enum's value, so a missing or reordered row would hand out
// another sound's spelling and name; this check stops the build instead.
static_assert(listsInEnumOrder(kSounds, [](const auto& row) { return row.sound; }),
              "kSounds must list every sound in the order of the enum");

// Copies each row's spelling into a SoundSpellings; the views point at the table's string
// literals, which live for the whole program.
SoundSpellings makeStandard() {
  SoundSpellings spellings;
  for (const SoundInfo& info : kSounds) {
    spellings.set(info.sound, info.spelling);
  }
  return spellings;
}

}  // namespace

const SoundSpellings& standardSpellings() {
  // Built on the first call and shared afterwards; C++ makes this static's initialisation
  // thread-safe.
  static const SoundSpellings standard = makeStandard();
  return standard;
}

std::string_view spellingOf(Sound sound) {
  // No bounds check: the sound's number is its row index.
  return kSounds[static_cast<std::size_t>(sound)].spelling;
}

std::string_view soundName(Sound sound) {
  return kSounds[static_cast<std::size_t>(sound)].name;
}

}  // namespace zrv::words_tool

/*
 * Converts between ARPAbet symbols and Phone values through one name table whose row index is the
 * enum value. Parsing searches the table and casts the matching row index back to a Phoneme, while
 * naming indexes the table directly. Sequences are split on blanks and tabs and rebuilt with
 * single blanks, so arpabetOf gives back the canonical text of what phonesFromArpabet parsed.
 */
#include "lexicon/phonemes.h"

#include <array>
#include <string>

#include "lexicon/enum_tables.h"

namespace zrv::words_tool {
namespace {

using P = Phoneme;

struct PhonemeName {
  Phoneme phoneme;
  std::string_view name;
};

// Indexed by Phoneme.
constexpr std::array<PhonemeName, kArpabetCount> kNames = {{
    {P::AA, "AA"}, {P::AE, "AE"}, {P::AH, "AH"}, {P::AO, "AO"}, {P::AW, "AW"}, {P::AY, "AY"},
    {P::EH, "EH"}, {P::ER, "ER"}, {P::EY, "EY"}, {P::IH, "IH"}, {P::IY, "IY"}, {P::OW, "OW"},
    {P::OY, "OY"}, {P::UH, "UH"}, {P::UW, "UW"}, {P::B, "B"},   {P::CH, "CH"}, {P::D, "D"},
    {P::DH, "DH"}, {P::F, "F"},   {P::G, "G"},   {P::HH, "HH"}, {P::JH, "JH"}, {P::K, "K"},
    {P::L, "L"},   {P::M, "M"},   {P::N, "N"},   {P::NG, "NG"}, {P::P, "P"},   {P::R, "R"},
    {P::S, "S"},   {P::SH, "SH"}, {P::T, "T"},   {P::TH, "TH"}, {P::V, "V"},   {P::W, "W"},
    {P::Y, "Y"},   {P::Z, "Z"},   {P::ZH, "ZH"},
}};

// phonemeName and the index cast in phoneFromArpabet both rely on row i holding phoneme i.
static_assert(listsInEnumOrder(kNames, [](const auto& row) { return row.phoneme; }),
              "kNames must list every phoneme in the order of the enum");

}  // namespace

std::optional<Phone> phoneFromArpabet(std::string_view symbol) {
  std::int8_t stress = Phone::kNoStress;
  // Only one trailing digit is stripped: "AA12" leaves "AA1", which matches no name, and a digit
  // from 3 to 9 fails at once.
  if (!symbol.empty() && symbol.back() >= '0' && symbol.back() <= '9') {
    if (symbol.back() > '2') {
      return std::nullopt;
    }
    stress = static_cast<std::int8_t>(symbol.back() - '0');
    symbol.remove_suffix(1);
  }
  for (int i = 0; i < kArpabetCount; ++i) {
    if (kNames[i].name != symbol) {
      continue;
    }
    const auto phoneme = static_cast<Phoneme>(i);
    // Every rule that tells a weak syllable from a strong one reads the vowel's digit.
    if (isVowel(phoneme) == (stress == Phone::kNoStress)) {
      return std::nullopt;
    }
    return Phone{phoneme, stress};
  }
  return std::nullopt;
}

std::string_view phonemeName(Phoneme phoneme) {
  return kNames[static_cast<int>(phoneme)].name;
}

std::string phoneName(Phone phone) {
  std::string name(phonemeName(phone.phoneme));
  if (phone.stress != Phone::kNoStress) {
    name += static_cast<char>('0' + phone.stress);
  }
  return name;
}

std::optional<Phones> phonesFromArpabet(std::string_view symbols, std::string* bad) {
  Phones phones;
  std::size_t i = 0;
  // Runs of blanks are skipped, so an empty or all-blank text gives an empty Phones rather than
  // nothing.
  while (i < symbols.size()) {
    if (symbols[i] == ' ' || symbols[i] == '\t') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < symbols.size() && symbols[i] != ' ' && symbols[i] != '\t') {
      ++i;
    }
    const std::string_view symbol = symbols.substr(start, i - start);
    const std::optional<Phone> phone = phoneFromArpabet(symbol);
    if (!phone) {
      if (bad != nullptr) {
        *bad = symbol;
      }
      return std::nullopt;
    }
    phones.push_back(*phone);
  }
  return phones;
}

std::string arpabetOf(const Phones& phones) {
  std::string text;
  for (const Phone& phone : phones) {
    text += (text.empty() ? "" : " ") + phoneName(phone);
  }
  return text;
}

}  // namespace zrv::words_tool

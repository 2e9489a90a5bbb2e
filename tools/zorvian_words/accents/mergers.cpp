/*
 * Turns an accent profile into the set of mergers it licenses. Each merged lexical set becomes
 * pairwise Alike entries, and each rule flag adds its own Alike or Dropped entries. A closing pass
 * then joins any two units linked through a chain. Merger::name renders each entry for reports.
 */
#include "accents/mergers.h"

#include <array>
#include <numeric>

namespace zrv::words_tool {

using U = Unit;

// Merger::alike already puts the earlier unit first, so "A=B" reads the same whichever order the
// units were paired in.
std::string Merger::name() const {
  switch (kind) {
    case Kind::Alike:
      return std::string(unitName(first)) + "=" + std::string(unitName(second));
    case Kind::Dropped:
      return "drop:" + std::string(unitName(first));
    case Kind::Spelling:
      break;
  }
  return "spelling";
}

Mergers licensedMergers(const AccentProfile& a) {
  Mergers licensed;
  // Pairing a unit with itself is skipped. Because of the sorted order, LOT/PALM and PALM/LOT
  // insert one entry.
  const auto pair = [&](Unit x, Unit y) {
    if (x != y) {
      licensed.insert(Merger::alike(x, y));
    }
  };
  // A set of n units yields n*(n-1)/2 entries; for example, {LOT, PALM, START} gives three.
  for (const std::vector<Unit>& set : a.mergedSets) {
    for (Unit x : set) {
      for (Unit y : set) {
        pair(x, y);
      }
    }
  }
  if (!a.rhotic) {
    licensed.insert(Merger::dropped(U::R));
    pair(U::R, U::COMMA);   // the schwa of r-less "fire"
    pair(U::R, U::LETTER);  // tire = tyre
  }
  // Both Drop and Coalesce lose the yod; only Keep keeps it.
  if (a.yod != YodRule::Keep) {
    licensed.insert(Merger::dropped(U::Yod));
  }
  if (a.yod == YodRule::Coalesce) {
    pair(U::T, U::CH);
    pair(U::D, U::JH);
  }
  if (a.flapping) {
    pair(U::T, U::D);
  }
  if (!a.velarFricative) {
    pair(U::X, U::K);  // loch = lock
  }
  if (a.th == ThRule::Stop) {
    pair(U::TH, U::T);
    pair(U::DH, U::D);
    if (a.flapping) {
      pair(U::DH, U::T);  // other = utter: the stopped th flaps like any t or d
      pair(U::TH, U::D);
      pair(U::DH, U::TH);
    }
  }
  if (a.th == ThRule::Front) {
    pair(U::TH, U::F);
    pair(U::DH, U::V);
  }
  if (a.hDropping) {
    licensed.insert(Merger::dropped(U::HH));
  }
  if (a.lVocalisation) {
    pair(U::L, U::W);
  }
  if (a.vwMerger) {
    pair(U::V, U::W);
  }
  if (a.weakKit != WeakKitRule::None) {
    pair(U::KIT, U::COMMA);
    if (!a.rhotic) {
      pair(U::KIT, U::LETTER);  // fishers = fish's
    }
  }
  if (a.maryMarryMerry) {
    pair(U::TRAP, U::DRESS);
    pair(U::TRAP, U::SQUARE);
    pair(U::DRESS, U::SQUARE);
  }
  if (a.nurseSplit) {
    pair(U::NURSE, U::LETTER);
    pair(U::NURSE, U::KIT);
    pair(U::NURSE, U::DRESS);
    pair(U::NURSE, U::STRUT);
  }
  if (a.pinPen) {
    pair(U::DRESS, U::KIT);
  }
  if (a.fillFeel) {
    pair(U::FLEECE, U::KIT);
    pair(U::GOOSE, U::FOOT);
  }
  if (a.trapBeforeG) {
    pair(U::TRAP, U::FACE);
  }
  // AsDictionary and North both license this pair, and accents on a non-American base never do.
  if (a.base == BaseKind::American && a.lotBeforeR != LotBeforeRRule::Lot) {
    pair(U::LOT, U::NORTH);  // "orange" with the NORTH vowel
    pair(U::LOT, U::FORCE);  // coral = choral
  }
  // Two units said alike through a third are said alike too: weak KIT = schwa = STRUT.
  std::array<int, kUnitCount> group{};
  // Each unit starts as its own group root; find walks parent links to the root.
  std::iota(group.begin(), group.end(), 0);
  const auto find = [&](int u) {
    while (group[static_cast<std::size_t>(u)] != u) {
      u = group[static_cast<std::size_t>(u)];
    }
    return u;
  };
  // Only Alike entries join groups, so a dropped unit links to nothing.
  for (const Merger& merger : licensed) {
    if (merger.kind == Merger::Kind::Alike) {
      group[static_cast<std::size_t>(find(static_cast<int>(merger.first)))] =
          find(static_cast<int>(merger.second));
    }
  }
  // Every pair sharing a root is inserted. For example, KIT=COMMA and COMMA=STRUT add KIT=STRUT.
  for (int x = 0; x < kUnitCount; ++x) {
    for (int y = x + 1; y < kUnitCount; ++y) {
      if (find(x) == find(y)) {
        pair(static_cast<Unit>(x), static_cast<Unit>(y));
      }
    }
  }
  return licensed;
}

}  // namespace zrv::words_tool

#include "lexicon/morphology.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "lexicon/british_spelling.h"
#include "lexicon/letter_to_sound.h"
#include "lexicon/morphology/endings.h"
#include "lexicon/morphology/form_lists.h"

namespace zrv::words_tool::morphology {
namespace {

using P = Phoneme;
using Readings = std::vector<Pronunciation>;

// ---- Deriving a word from its base --------------------------------------------------------------

struct Derivation {
  Readings pronunciations;
  std::string base;
  std::string_view rule;
};

/// The deepest chain of rules a word is derived by (organisations: -s of British organisation).
constexpr int kMaxDepth = 3;

class Deriver {
 public:
  Deriver(const std::vector<Entry>& dictionary, const FormLists& files,
          const std::set<std::string>& listWords, const std::set<std::string>& britishOnly)
      : dictionary_(dictionary),
        files_(files),
        listWords_(listWords),
        britishOnly_(britishOnly),
        memo_() {}

  /// The derivation with the shortest chain of rules, the rules tried in a fixed order.
  std::optional<Derivation> derive(const std::string& word) {
    if (const Derivation* d = derivation(word, kMaxDepth)) {
      return *d;
    }
    return std::nullopt;
  }

  /// Whether `word`'s derivation is one a larger list's word may have: every rule down to its
  /// dictionary entry an inflection, a suffix or a productive prefix (re-, sub-, non-), and one of
  /// them that prefix, -or or -ability, or the entry an -or noun (licensors). Inflections of
  /// other entries alone would add some 30,000 forms, too many for the database's size.
  bool derivedProductively(const std::string& word) {
    static const std::set<std::string_view> kSuffixRules = {
        kPluralRule,     kPastRule, kIngRule,   kComparativeRule, kSuperlativeRule,
        kPossessiveRule, kNessRule, kLyRule,    kLessRule,        kFulRule,
        kMentRule,       kAbleRule, kAgentRule, kAbilityRule};
    static const std::set<std::string, std::less<>> kPrefixes = {"non", "re", "sub"};
    std::string current = word;
    bool core = false;
    for (int step = 0; step <= kMaxDepth; ++step) {
      const Derivation* d = derivation(current, kMaxDepth);
      if (d == nullptr) {
        return false;
      }
      const bool productive =
          kSuffixRules.count(d->rule) != 0 ||
          (d->rule == kPrefixRule && kPrefixes.count(std::string_view(current).substr(
                                         0, current.size() - d->base.size())) != 0);
      if (!productive) {
        return false;
      }
      core = core || d->rule == kPrefixRule || d->rule == kAgentRule || d->rule == kAbilityRule;
      if (has(d->base)) {
        return core || isAgentNoun(d->base);
      }
      current = d->base;
    }
    return false;
  }

  /// Whether `word` is the agentive -or of a verb in -e that the dictionary and the lists know
  /// (licensor: license, licensing), as the -or rule reads it.
  bool isAgentNoun(const std::string& word) const {
    if (!endsWith(word, "or") || word.size() <= 5) {
      return false;
    }
    const std::string verb = word.substr(0, word.size() - 2) + "e";
    const Entry* entry = findEntry(dictionary_, verb);
    if (entry == nullptr || entry->pronunciations.empty() || listWords_.count(verb) == 0) {
      return false;
    }
    const std::vector<std::string> ings = ingSpellings(verb, entry->pronunciations.front().phones);
    return std::any_of(ings.begin(), ings.end(), [&](const std::string& ing) {
      return has(ing) || listWords_.count(ing) != 0;
    });
  }

  /// The pronunciations of a dictionary word or of a word derived within `depth` rules.
  const Readings* pronunciations(const std::string& word, int depth) {
    if (const Entry* entry = findEntry(dictionary_, word)) {
      return &entry->pronunciations;
    }
    const Derivation* d = derivation(word, depth);
    return d != nullptr ? &d->pronunciations : nullptr;
  }

 private:
  bool has(std::string_view word) const { return findEntry(dictionary_, word) != nullptr; }

  /// The shortest derivation of `word` within `depth` rules. Each word is derived at rising
  /// depths until one succeeds, so the answer never depends on the order of the questions.
  const Derivation* derivation(const std::string& word, int depth) {
    Memo& memo = memo_[word];
    while (!memo.found && memo.triedDepth < depth) {
      const int next = memo.triedDepth + 1;
      memo.triedDepth = next;  // first, so a word that leads back to itself finds nothing
      // The map's elements stay where they are while compute() adds others.
      if (std::optional<Derivation> d = compute(word, next)) {
        memo.found = std::make_unique<Derivation>(std::move(*d));
        memo.foundDepth = next;
      }
    }
    return memo.found && memo.foundDepth <= depth ? memo.found.get() : nullptr;
  }

  std::optional<Derivation> compute(const std::string& w, int depth) {
    if (auto it = files_.britishSpellings.find(w); it != files_.britishSpellings.end()) {
      return Derivation{findEntry(dictionary_, it->second)->pronunciations, it->second,
                        kBritishListRule};
    }
    if (depth == 0) {
      return std::nullopt;
    }
    const int below = depth - 1;
    // Inflections do not stack (dogses); a suffix goes on a dictionary word, a British spelling or
    // an -er noun (travellers, walkers).
    auto inflectable = [&](const std::string& base) {
      if (has(base)) {
        return true;
      }
      const Derivation* d = derivation(base, below);
      return d != nullptr && (d->rule == kBritishRule || d->rule == kBritishListRule ||
                              d->rule == kComparativeRule || d->rule == kAgentRule);
    };
    // Possessive, then the suffixes from the base as spelled, then British spellings: a word
    // that is a regular form of a dictionary word (stilled) is never read as a British spelling.
    if (endsWith(w, "'s") && w.size() > 2) {
      const std::string base = w.substr(0, w.size() - 2);
      const Derivation* d = has(base) ? nullptr : derivation(base, below);
      const Readings* p = pronunciations(base, below);
      if (p != nullptr && (d == nullptr || d->rule != kPossessiveRule)) {
        return Derivation{map(*p, [](const Phones& x) { return withS(x); }), base, kPossessiveRule};
      }
    }
    if (w.find('\'') != std::string::npos) {
      return std::nullopt;
    }
    auto british = [&]() -> std::optional<Derivation> {
      for (const std::string& american : americanSpellings(w)) {
        if (auto* p = pronunciations(american, below)) {
          return Derivation{*p, american, kBritishRule};
        }
      }
      return std::nullopt;
    };
    if (britishOnly_.count(w) != 0) {
      if (auto d = british()) {
        return d;
      }
    }
    if (auto d = suffixed(w, below, inflectable)) {
      return d;
    }
    if (auto d = british()) {
      return d;
    }
    if (auto d = prefixed(w, below)) {
      return d;
    }
    return compound(w, below);
  }

  /// un-, re-, non-, sub- and the like before a word of at least three letters; the prefix
  /// takes secondary stress or none, as the dictionary's own prefixed entries do.
  std::optional<Derivation> prefixed(const std::string& w, int below) {
    struct Prefix {
      std::string_view spelling;
      Phones sound;
    };
    static const Prefix kPrefixes[] = {
        {"un", {{P::AH, 0}, {P::N}}},
        {"non", {{P::N}, {P::AA, 2}, {P::N}}},
        {"re", {{P::R}, {P::IY, 0}}},
        {"sub", {{P::S}, {P::AH, 2}, {P::B}}},
        {"dis", {{P::D}, {P::IH, 0}, {P::S}}},
        {"mis", {{P::M}, {P::IH, 0}, {P::S}}},
        {"pre", {{P::P}, {P::R}, {P::IY, 0}}},
        {"over", {{P::OW, 2}, {P::V}, {P::ER, 0}}},
        {"under", {{P::AH, 2}, {P::N}, {P::D}, {P::ER, 0}}},
        {"out", {{P::AW, 2}, {P::T}}},
        {"inter", {{P::IH, 2}, {P::N}, {P::T}, {P::ER, 0}}},
        {"super", {{P::S}, {P::UW, 2}, {P::P}, {P::ER, 0}}},
        {"counter", {{P::K}, {P::AW, 2}, {P::N}, {P::T}, {P::ER, 0}}},
    };
    for (const Prefix& prefix : kPrefixes) {
      if (w.size() < prefix.spelling.size() + 3 ||
          w.compare(0, prefix.spelling.size(), prefix.spelling) != 0) {
        continue;
      }
      const std::string rest = w.substr(prefix.spelling.size());
      if (listWords_.count(rest) == 0) {
        continue;  // the dictionary's names and abbreviations make poor stems (sub-orning)
      }
      if (const Readings* p = pronunciations(rest, below)) {
        return Derivation{map(*p, [&](const Phones& x) { return withEnding(prefix.sound, x); }),
                          rest, kPrefixRule};
      }
    }
    return std::nullopt;
  }

  /// Two words of the lists written as one (copyleft, housetop, blunderbuss): the first as long
  /// as it can be, both of at least four letters, since shorter pieces are mostly suffixes and
  /// syllables (bacchanal-ian, caliph-ate); the second keeps only secondary stress.
  std::optional<Derivation> compound(const std::string& w, int below) {
    constexpr std::size_t kShortest = 4;
    if (w.size() < 2 * kShortest) {
      return std::nullopt;
    }
    for (std::size_t split = w.size() - kShortest; split >= kShortest; --split) {
      const std::string first = w.substr(0, split);
      const std::string second = w.substr(split);
      const Entry* head = findEntry(dictionary_, first);
      // Tails that are words but mostly suffixes here (archaic-ally, manage-ability).
      static const std::set<std::string, std::less<>> kSuffixLikeTails = {
          "ability", "able", "ably", "ally", "ation", "ations", "less", "ness"};
      if (head == nullptr || listWords_.count(first) == 0 || listWords_.count(second) == 0 ||
          kSuffixLikeTails.count(second) != 0) {
        continue;
      }
      const Readings* tail = pronunciations(second, below);
      if (tail == nullptr || tail->empty()) {
        continue;
      }
      Phones rest = tail->front().phones;
      for (Phone& phone : rest) {
        if (phone.stress == 1) {
          phone.stress = 2;
        }
      }
      return Derivation{
          map(head->pronunciations, [&](const Phones& x) { return withEnding(x, rest); }), second,
          kCompoundRule};
    }
    return std::nullopt;
  }

  /// `f` applied to each reading, each result once, numbered in order.
  template <typename F>
  static Readings map(const Readings& list, F f) {
    Readings out;
    for (const Pronunciation& p : list) {
      Phones q = f(p.phones);
      if (std::none_of(out.begin(), out.end(),
                       [&](const Pronunciation& earlier) { return earlier.phones == q; })) {
        out.push_back({static_cast<int>(out.size()) + 1, std::move(q)});
      }
    }
    return out;
  }

  /// Tries the bases `w` could be a suffixed form of; a base counts when its own spelling rule
  /// gives back exactly `w`.
  template <typename Inflectable>
  std::optional<Derivation> suffixed(const std::string& w, int below, Inflectable inflectable) {
    const std::size_t n = w.size();
    auto stem = [&](std::size_t drop) { return w.substr(0, n - drop); };
    auto undoubled = [&](std::size_t drop) -> std::string {
      const std::string s = stem(drop);
      return s.size() >= 2 && s[s.size() - 1] == s[s.size() - 2] ? s.substr(0, s.size() - 1) : "";
    };
    auto tryBases = [&](std::initializer_list<std::string> bases, auto spellings, auto sound,
                        std::string_view rule) -> std::optional<Derivation> {
      for (const std::string& base : bases) {
        if (base.size() < 2 || !inflectable(base)) {
          continue;
        }
        const Readings* p = pronunciations(base, below);
        if (p == nullptr || p->empty() || !contains(spellings(base, p->front().phones), w)) {
          continue;
        }
        return Derivation{map(*p, [&](const Phones& x) { return sound(base, x); }), base, rule};
      }
      return std::nullopt;
    };

    if (endsWith(w, "s") && n > 3) {
      auto spell = [](const std::string& b, const Phones&) { return sSpellings(b); };
      auto sound = [&](const std::string& b, const Phones& p) {
        // wolves, knives: the f of the base is voiced before the ending.
        if (endsWith(w, "ves") && !endsWith(b, "ve") && !p.empty() && p.back().phoneme == P::F) {
          Phones voiced = p;
          voiced.back() = Phone{P::V};
          return withEnding(voiced, {{P::Z}});
        }
        return withS(p);
      };
      std::string yBase = endsWith(w, "ies") ? stem(3) + "y" : "";
      if (auto d = tryBases(
              {stem(1), stem(2), undoubled(2), yBase, endsWith(w, "ves") ? stem(3) + "f" : "",
               endsWith(w, "ves") ? stem(3) + "fe" : ""},
              spell, sound, kPluralRule)) {
        return d;
      }
    }
    if (endsWith(w, "ed") && n > 3) {
      auto spell = [](const std::string& b, const Phones& p) {
        return vowelSuffixSpellings(b, p, "d", "ed");
      };
      auto sound = [](const std::string&, const Phones& p) { return withEd(p); };
      std::string yBase = endsWith(w, "ied") ? stem(3) + "y" : "";
      std::string cBase = endsWith(w, "cked") ? stem(3) : "";
      if (auto d =
              tryBases({stem(1), stem(2), undoubled(2), yBase, cBase}, spell, sound, kPastRule)) {
        return d;
      }
    }
    if (endsWith(w, "ing") && n > 4) {
      auto spell = [](const std::string& b, const Phones& p) { return ingSpellings(b, p); };
      auto sound = [](const std::string& b, const Phones& p) {
        return withVowelSuffix(b, p, {{P::IH, 0}, {P::NG}});
      };
      std::string ieBase = endsWith(w, "ying") ? stem(4) + "ie" : "";
      std::string cBase = endsWith(w, "cking") ? stem(4) : "";
      if (auto d = tryBases({stem(3), stem(3) + "e", undoubled(3), ieBase, cBase}, spell, sound,
                            kIngRule)) {
        return d;
      }
    }
    if (endsWith(w, "er") && n > 3) {
      auto spell = [](const std::string& b, const Phones& p) {
        return vowelSuffixSpellings(b, p, "r", "er");
      };
      auto sound = [](const std::string& b, const Phones& p) {
        return withVowelSuffix(b, p, {{P::ER, 0}});
      };
      std::string yBase = endsWith(w, "ier") ? stem(3) + "y" : "";
      if (auto d =
              tryBases({stem(2), stem(1), undoubled(2), yBase}, spell, sound, kComparativeRule)) {
        return d;
      }
    }
    // The agentive -or of a verb in -e (licensor, advisor): sounded as -er, and only where the
    // verb is a list word whose -ing form is known, so a noun that happens to end so is no agent
    // (parkour is no parke-or).
    if (endsWith(w, "or") && n > 5) {
      auto spell = [&](const std::string& b, const Phones& p) {
        std::vector<std::string> out;
        const std::vector<std::string> ings = ingSpellings(b, p);
        if (std::any_of(ings.begin(), ings.end(), [&](const std::string& ing) {
              return has(ing) || listWords_.count(ing) != 0;
            })) {
          out.push_back(b.substr(0, b.size() - 1) + "or");
        }
        return out;
      };
      auto sound = [](const std::string& b, const Phones& p) {
        return withVowelSuffix(b, p, {{P::ER, 0}});
      };
      const std::string verb = stem(2) + "e";
      if (auto d = listWords_.count(verb) != 0 ? tryBases({verb}, spell, sound, kAgentRule)
                                               : std::nullopt) {
        return d;
      }
    }
    // -ability from -able (merchantability): the stress moves to its "bil", the base's own
    // primary stress becomes secondary.
    if (endsWith(w, "ability") && n > 9) {
      const std::string base = stem(7) + "able";
      Readings able;
      if (const Readings* p = pronunciations(base, below)) {
        std::copy_if(p->begin(), p->end(), std::back_inserter(able), [](const Pronunciation& r) {
          const Phones& x = r.phones;
          return x.size() >= 3 && x[x.size() - 3] == Phone{P::B} &&
                 x[x.size() - 2] == Phone{P::AH, 0} && x.back() == Phone{P::L};
        });
      }
      if (!able.empty()) {
        auto sound = [](const Phones& x) {
          Phones q(x.begin(), x.end() - 2);
          for (Phone& phone : q) {
            if (phone.stress == 1) {
              phone.stress = 2;
            }
          }
          return withEnding(q, {{P::IH, 1}, {P::L}, {P::AH, 0}, {P::T}, {P::IY, 0}});
        };
        return Derivation{map(able, sound), base, kAbilityRule};
      }
    }
    // -ness, -ly, -less, -ful, -ment: the base as it is, y as i (happiness), and for -ly a
    // syllabic le that becomes the l of the suffix (gently, simply).
    struct ConsonantSuffix {
      std::string_view spelling;
      Phones sound;
      std::string_view rule;
    };
    static const ConsonantSuffix kConsonantSuffixes[] = {
        {"ness", {{P::N}, {P::AH, 0}, {P::S}}, kNessRule},
        {"ly", {{P::L}, {P::IY, 0}}, kLyRule},
        {"less", {{P::L}, {P::AH, 0}, {P::S}}, kLessRule},
        {"ful", {{P::F}, {P::AH, 0}, {P::L}}, kFulRule},
        {"ment", {{P::M}, {P::AH, 0}, {P::N}, {P::T}}, kMentRule},
    };
    for (const ConsonantSuffix& suffix : kConsonantSuffixes) {
      const std::size_t k = suffix.spelling.size();
      if (!endsWith(w, suffix.spelling) || n < k + 3) {
        continue;
      }
      auto spell = [&](const std::string& b, const Phones&) {
        std::vector<std::string> out;
        if (suffix.spelling == "ly" && endsWith(b, "ic")) {
          out.push_back(b + "ally");  // basically; publicly is the rarer spelling
          out.push_back(b + "ly");
        } else if (endsInConsonantY(b)) {
          out.push_back(b.substr(0, b.size() - 1) + "i" + std::string(suffix.spelling));
        } else if (suffix.spelling == "ly" && endsWith(b, "le") && b.size() >= 3 &&
                   !isVowelLetter(b[b.size() - 3])) {
          out.push_back(b.substr(0, b.size() - 1) + "y");
        } else {
          out.push_back(b + std::string(suffix.spelling));
        }
        return out;
      };
      auto sound = [&](const std::string& b, const Phones& p) {
        if (suffix.spelling == "ly" && endsInSyllabicL(b, p)) {
          Phones q(p.begin(), p.end() - 2);
          return withEnding(q, {{P::L}, {P::IY, 0}});
        }
        if (suffix.spelling == "ly" && !p.empty() && p.back() == Phone{P::L}) {
          return withEnding(p, {{P::IY, 0}});  // fully, dolefully: one l sound
        }
        return withEnding(p, suffix.sound);
      };
      const std::string s = stem(k);
      const std::string yBase =
          !s.empty() && s.back() == 'i' ? s.substr(0, s.size() - 1) + "y" : "";
      const std::string leBase = suffix.spelling == "ly" ? stem(1) + "e" : "";
      const std::string icBase = suffix.spelling == "ly" && endsWith(w, "ically") ? stem(4) : "";
      if (auto d = tryBases({s, yBase, leBase, icBase}, spell, sound, suffix.rule)) {
        return d;
      }
    }
    if (endsWith(w, "able") && n > 6) {
      auto spell = [](const std::string& b, const Phones& p) {
        std::vector<std::string> out;
        if (b.back() == 'e') {
          // The e stays after a soft c or g (noticeable, manageable), and often after others.
          addUnique(out, b.substr(0, b.size() - 1) + "able");
          addUnique(out, b + "able");
        } else if (endsInConsonantY(b)) {
          addUnique(out, b.substr(0, b.size() - 1) + "iable");
        } else {
          for (const std::string& ing : ingSpellings(b, p)) {
            addUnique(out, ing.substr(0, ing.size() - 3) + "able");
          }
        }
        return out;
      };
      auto sound = [](const std::string& b, const Phones& p) {
        return withVowelSuffix(b, p, {{P::AH, 0}, {P::B}, {P::AH, 0}, {P::L}});
      };
      std::string yBase = endsWith(w, "iable") ? stem(5) + "y" : "";
      if (auto d =
              tryBases({stem(4), stem(4) + "e", undoubled(4), yBase}, spell, sound, kAbleRule)) {
        return d;
      }
    }
    if (endsWith(w, "est") && n > 4) {
      auto spell = [](const std::string& b, const Phones& p) {
        return vowelSuffixSpellings(b, p, "st", "est");
      };
      auto sound = [](const std::string& b, const Phones& p) {
        return withVowelSuffix(b, p, {{P::IH, 0}, {P::S}, {P::T}});
      };
      std::string yBase = endsWith(w, "iest") ? stem(4) + "y" : "";
      if (auto d =
              tryBases({stem(3), stem(2), undoubled(3), yBase}, spell, sound, kSuperlativeRule)) {
        return d;
      }
    }
    return std::nullopt;
  }

  const std::vector<Entry>& dictionary_;
  const FormLists& files_;
  const std::set<std::string>& listWords_;
  const std::set<std::string>& britishOnly_;
  struct Memo {
    int triedDepth = -1;
    int foundDepth = 0;
    std::unique_ptr<Derivation> found;
  };
  std::unordered_map<std::string, Memo> memo_;
};

// ---- Generation ---------------------------------------------------------------------------------

class Generator {
 public:
  Generator(const std::vector<Entry>& dictionary, const FormLists& files,
            const std::set<std::string>& listWords, const std::set<std::string>& britishOnly)
      : dictionary_(dictionary),
        files_(files),
        deriver_(dictionary, files, listWords, britishOnly) {}

  /// Adds `word` unless the dictionary or an earlier rule already has it; its readings are
  /// numbered from 1 in order.
  void add(const std::string& word, Readings pronunciations, std::string base,
           std::string_view rule) {
    if (has(word) || pronunciations.empty()) {
      return;
    }
    for (std::size_t i = 0; i < pronunciations.size(); ++i) {
      pronunciations[i].variant = static_cast<int>(i) + 1;
    }
    forms_.emplace(
        word, Entry{word, std::move(pronunciations), Origin::GeneratedForm, rule, std::move(base)});
  }

  /// Readings from bare phones, in order.
  static Readings readings(std::vector<Phones> list) {
    Readings out;
    for (Phones& phones : list) {
      out.push_back({0, std::move(phones)});
    }
    return out;
  }

  void addIrregularArchaicForms() {
    for (const auto& [form, irregular] : files_.archaicForms) {
      add(form, readings({irregular.phones}), irregular.base == "-" ? form : irregular.base,
          kArchaicListRule);
    }
  }

  void addBritishList() {
    for (const auto& [british, american] : files_.britishSpellings) {
      add(british, findEntry(dictionary_, american)->pronunciations, american, kBritishListRule);
    }
  }

  void addListWords(const std::set<std::string>& listWords) {
    for (const std::string& word : listWords) {
      if (has(word) || forms_.count(word) != 0) {
        continue;
      }
      if (auto d = deriver_.derive(word)) {
        add(word, std::move(d->pronunciations), std::move(d->base), d->rule);
      }
    }
  }

  /// The words only a larger list holds that the productive rules derive.
  void addLargeListWords(const std::set<std::string>& largeListWords) {
    // A productive derivation leaves its prefix at the start of the word and its -or or -ability
    // inside it, so the other words (seven in eight) need not be derived at all.
    auto mayBeProductive = [](const std::string& word) {
      return word.starts_with("re") || word.starts_with("sub") || word.starts_with("non") ||
             word.find("or") != std::string::npos || word.find("abilit") != std::string::npos;
    };
    for (const std::string& word : largeListWords) {
      if (has(word) || forms_.count(word) != 0 || !mayBeProductive(word)) {
        continue;
      }
      if (auto d = deriver_.derive(word); d && deriver_.derivedProductively(word)) {
        add(word, std::move(d->pronunciations), std::move(d->base), d->rule);
      }
    }
  }

  /// The -eth and -est forms of every verb, and the past -st form of the regular ones.
  void addArchaicVerbForms(const std::set<std::string>& listWords) {
    auto known = [&](const std::string& s) { return has(s) || listWords.count(s) != 0; };
    auto anyKnown = [&](const std::vector<std::string>& spellings) {
      return std::any_of(spellings.begin(), spellings.end(), known);
    };
    std::map<std::string, Readings> verbs;
    for (const std::string& verb : files_.irregularVerbs) {
      if (const Entry* entry = findEntry(dictionary_, verb)) {
        verbs[verb] = entry->pronunciations;
      } else {
        verbs[verb] = readings({files_.archaicForms.at(verb).phones});
      }
    }
    std::map<std::string, std::string> regularPasts;
    for (const std::string& base : listWords) {
      const Entry* entry = findEntry(dictionary_, base);
      if (entry == nullptr || entry->pronunciations.empty() || base.size() < 2 ||
          base.find('\'') != std::string::npos || verbs.count(base) != 0) {
        continue;
      }
      const Phones& first = entry->pronunciations.front().phones;
      const std::vector<std::string> pasts = vowelSuffixSpellings(base, first, "d", "ed");
      auto past = std::find_if(pasts.begin(), pasts.end(), known);
      if (!anyKnown(ingSpellings(base, first)) || past == pasts.end()) {
        continue;
      }
      verbs[base] = entry->pronunciations;
      regularPasts[base] = *past;
    }
    for (const auto& [base, sounds] : verbs) {
      const Phones& first = sounds.front().phones;
      std::vector<Phones> ethSounds;
      std::vector<Phones> estSounds;
      std::vector<Phones> pastStSounds;
      for (const Pronunciation& reading : sounds) {
        const Phones& p = reading.phones;
        ethSounds.push_back(withVowelSuffix(base, p, {{P::IH, 0}, {P::TH}}));
        estSounds.push_back(withVowelSuffix(base, p, {{P::IH, 0}, {P::S}, {P::T}}));
        pastStSounds.push_back(withEnding(withEd(p), {{P::S}, {P::T}}));
      }
      add(vowelSuffixSpellings(base, first, "th", "eth").front(), readings(std::move(ethSounds)),
          base, kArchaicEthRule);
      add(vowelSuffixSpellings(base, first, "st", "est").front(), readings(std::move(estSounds)),
          base, kArchaicEstRule);
      if (auto past = regularPasts.find(base); past != regularPasts.end()) {
        add(past->second + "st", readings(std::move(pastStSounds)), past->second,
            kArchaicPastStRule);
      }
    }
  }

  /// The list words still without a form, and their possessives, guessed from their letters.
  void addLetterToSound(const std::set<std::string>& listWords, const LetterToSound& rules) {
    for (const std::string& word : listWords) {
      if (has(word) || forms_.count(word) != 0) {
        continue;
      }
      const bool possessive = endsWith(word, "'s");
      const std::string stem = possessive ? word.substr(0, word.size() - 2) : word;
      if (stem.find('\'') != std::string::npos) {
        continue;
      }
      Phones phones = rules.pronounce(stem);
      if (std::none_of(phones.begin(), phones.end(), [](Phone p) { return isVowel(p); })) {
        continue;
      }
      add(word, readings({possessive ? withS(phones) : phones}), stem, kLetterToSoundRule);
    }
  }

  /// 'tis, 'twas, 'bout: entries the program can only find without their edge apostrophes.
  void addLookupKeys() {
    for (const Entry& entry : dictionary_) {
      const std::string key = lookupKey(entry.word);
      if (!key.empty() && key != entry.word) {
        add(key, entry.pronunciations, entry.word, kLookupKeyRule);
      }
    }
  }

  std::vector<Entry> take() {
    std::vector<Entry> out;
    out.reserve(forms_.size());
    for (auto& [word, form] : forms_) {
      out.push_back(std::move(form));
    }
    return out;
  }

 private:
  bool has(std::string_view word) const { return findEntry(dictionary_, word) != nullptr; }

  const std::vector<Entry>& dictionary_;
  const FormLists& files_;
  Deriver deriver_;
  std::map<std::string, Entry> forms_;
};

}  // namespace

std::string lookupKey(std::string_view word) {
  std::string key(word);
  if (!key.empty() && key.front() == '\'') {
    key.erase(0, 1);
  }
  if (key.size() > 1 && key.back() == '\'') {
    key.pop_back();
  }
  for (char& c : key) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c != '\'' && !(u < 128 && std::isalpha(u))) {
      return {};
    }
    c = static_cast<char>(std::tolower(u));
  }
  return key;
}

namespace {

Generation generate(const Sources& sources) {
  static const std::vector<Entry> kEmpty;
  const std::vector<Entry>& dictionary =
      sources.dictionary != nullptr ? *sources.dictionary : kEmpty;
  FormLists files;
  if (std::string error;
      !parseArchaicForms(sources.archaicForms, dictionary, files, error) ||
      !parseBritishSpellings(sources.britishSpellings, dictionary, files, error)) {
    return {{}, error};
  }
  LetterToSound letterToSound;
  if (std::string error; !sources.letterToSoundRules.text.empty() &&
                         !letterToSound.parse(sources.letterToSoundRules.text,
                                              sources.letterToSoundRules.name, error)) {
    return {{}, error};
  }
  auto keys = [](const std::vector<std::string>& words) {
    std::set<std::string> out;
    for (const std::string& word : words) {
      std::string key = lookupKey(word);
      if (!key.empty() && key.find_first_not_of('\'') != std::string::npos) {
        out.insert(std::move(key));
      }
    }
    return out;
  };
  std::set<std::string> listWords = keys(sources.listWords);
  std::set<std::string> britishOnly;
  for (std::string word : keys(sources.britishListWords)) {
    if (listWords.count(word) == 0) {
      britishOnly.insert(word);
      listWords.insert(std::move(word));
    }
  }
  std::set<std::string> largeListWords;
  for (std::string word : keys(sources.largeListWords)) {
    if (listWords.count(word) == 0) {
      largeListWords.insert(std::move(word));
    }
  }
  // Earlier sources win a word: the curated lists before the rules.
  Generator generator(dictionary, files, listWords, britishOnly);
  generator.addIrregularArchaicForms();
  generator.addBritishList();
  generator.addListWords(listWords);
  generator.addArchaicVerbForms(listWords);
  generator.addLookupKeys();
  generator.addLargeListWords(largeListWords);
  if (!letterToSound.empty()) {
    generator.addLetterToSound(listWords, letterToSound);
  }
  return {generator.take(), {}};
}

}  // namespace

Generation generateForms(const Sources& sources) {
  // The builder gets a value whatever happens, memory running out included.
  try {
    return generate(sources);
  } catch (const std::exception& e) {
    return {{}, std::string("generating word forms failed: ") + e.what()};
  }
}

}  // namespace zrv::words_tool::morphology

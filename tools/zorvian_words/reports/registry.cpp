/*
 * Keeps the fixed table of reports that `--what` chooses from. Each entry pairs a name and a help
 * sentence with a small adapter that calls one printing function and turns its outcome into an
 * exit status. The adapters share one signature, so a Report can point at any of them. reports()
 * hands out the table in order, findReport matches a name exactly, and reportNames joins the names
 * for a message.
 */
#include "reports/registry.h"

#include <algorithm>

#include "reports/collisions.h"
#include "reports/coverage.h"
#include "reports/lexical_set_table.h"
#include "reports/questions.h"
#include "reports/spelling_table.h"

namespace zrv::words_tool {
namespace {

// The collision report lists this many unexplained pairs per accent at most.
constexpr std::size_t kUnexplainedListed = 20;

int collisions(const BuildInputs& inputs, const std::vector<ReportText>& texts,
               const ReportOptions&, std::ostream& out) {
  // ordinaryWords first cuts the texts down to sorted, known, lower-case words. The status is 1 as
  // soon as any accent has an unexplained pair, counted in full even past the listing limit.
  const std::size_t unexplained =
      printCollisionReport(inputs, ordinaryWords(inputs, texts), kUnexplainedListed, out);
  return unexplained == 0 ? 0 : 1;
}

int coverage(const BuildInputs& inputs, const std::vector<ReportText>& texts, const ReportOptions&,
             std::ostream& out) {
  printCoverage(inputs, texts, out);
  return 0;
}

int sets(const BuildInputs& inputs, const std::vector<ReportText>&, const ReportOptions&,
         std::ostream& out) {
  printLexicalSetTable(inputs, out);
  return 0;
}

int spellings(const BuildInputs& inputs, const std::vector<ReportText>& texts, const ReportOptions&,
              std::ostream& out) {
  printSpellingTable(inputs, texts, out);
  return 0;
}

int questions(const BuildInputs& inputs, const std::vector<ReportText>& texts,
              const ReportOptions& options, std::ostream& out) {
  // options.accent is dereferenced without a check, so the caller must have set it from --accent
  // before it picks this report.
  printQuestions(inputs, texts, *options.accent, out);
  return 0;
}

// The order here is the order reports() returns, with the default first, and the order reportNames
// lists.
constexpr Report kReports[] = {
    {"collisions",
     "per accent, the ordinary words of the texts spelled alike with different base "
     "pronunciations, each pair explained by a merger of the accent or listed as unexplained "
     "(exit status 1 when there is one)",
     true, collisions},
    {"coverage", "the share of the texts' words the tables know, and the commonest missing", true,
     coverage},
    {"sets", "Wells' keywords as each accent writes them", false, sets},
    {"spellings", "every word of the texts as each accent spells it, a line per accent and word",
     true, spellings},
    {"questions",
     "per text, the word tokens that would get a question in the accent of --accent with names "
     "transliterated, per 1,000 words, and the words that ask them",
     true, questions},
};

}  // namespace

std::span<const Report> reports() {
  return kReports;
}

const Report* findReport(std::string_view name) {
  const auto found = std::find_if(std::begin(kReports), std::end(kReports),
                                  [&](const Report& report) { return report.name == name; });
  // The name match is exact and case-sensitive. An unknown name gives nullptr.
  return found == std::end(kReports) ? nullptr : found;
}

std::string reportNames() {
  std::string names;
  const std::size_t count = std::size(kReports);
  for (std::size_t r = 0; r < count; ++r) {
    // With the five names, r=0 adds no separator, r=1 to 3 add ", " and r=4 adds " or ", giving
    // "collisions, coverage, sets, spellings or questions". A single name gets no separator at
    // all.
    names += (r == 0 ? "" : r + 1 == count ? " or " : ", ") + std::string(kReports[r].name);
  }
  return names;
}

}  // namespace zrv::words_tool

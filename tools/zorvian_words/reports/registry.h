#pragma once

// Every report of `zorvian-words report`, in one table: the value of --what, its help text and
// what prints it. A new report is a printing function and a line of the table.

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reports/texts.h"
#include "words/accent_catalog.h"

namespace zrv::words_tool {

/// What the command line asks of a report besides its texts.
struct ReportOptions {
  const AccentTable* accent = nullptr;  // --accent, for a report about one accent's table
};

struct Report {
  std::string_view name;  // the value of --what
  std::string_view help;  // what it prints, one sentence for the help text
  bool readsTexts;        // whether it reads the texts of --texts
  /// Prints the report on `out`; returns the exit status (0, or 1 when it found a fault).
  int (*print)(const BuildInputs& inputs, const std::vector<ReportText>& texts,
               const ReportOptions& options, std::ostream& out);
};

/// The reports, the default first.
std::span<const Report> reports();

/// The report of that name, or nullptr.
const Report* findReport(std::string_view name);

/// The names of the reports for a message: "a, b or c".
std::string reportNames();

}  // namespace zrv::words_tool

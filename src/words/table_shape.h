#pragma once

#include <string_view>

#include "app/phase_result.h"

namespace zrv {

struct RunState;

/// Checks, before any statement reads its rows, that `table` is what the words database holds: an
/// ordinary table (no view, virtual or shadow table) whose every column is a plain stored one,
/// with the five columns the statements name among them (in any order, beside others). A
/// generated column computes its value inside one instruction of SQLite's machine, where the
/// statement budget cannot interrupt it, and a virtual table's module does its work there too.
///
/// A table of another shape is reported as a missing table is: the query report of the statement
/// in state.stringSqlStatement (the count the check stands before) with SQLITE_ERROR. A check
/// that cannot be prepared or stepped is reported with that call's code, as the count's would
/// be. Returns kHalt after a report.
PhaseResult checkAccentTableShape(RunState& state, std::string_view table);

}  // namespace zrv

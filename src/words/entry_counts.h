#pragma once

#include "app/phase_result.h"

namespace zrv {

struct RunState;

/// Counts the Zorvian forms of each of the 24 accent tables into
/// state.dbTableNamesToWordCountsMap (table name to decimal text), in the map's key order. Each
/// table's shape is checked before its count (checkAccentTableShape). The first table that is
/// not of that shape, or whose count cannot be prepared or stepped, is reported, and kHalt
/// returned.
PhaseResult countTableEntries(RunState& state);

}  // namespace zrv

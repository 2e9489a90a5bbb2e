#include "words/table_shape.h"

#include <sqlite3.h>

#include <array>
#include <string_view>

#include "app/run_state.h"
#include "words/words_database.h"

namespace zrv {

namespace {

// One row per column, each with the table's type: no rows at all for a missing table.
constexpr const char* kShapeStatement =
    "SELECT (SELECT type FROM pragma_table_list(?1) WHERE schema = 'main'), name, hidden "
    "FROM pragma_table_xinfo(?1, 'main');";

constexpr std::array<std::string_view, 5> kNamedColumns = {
    "english_word", "zorvian_word", "is_name", "word_weight", "word_version"};

/// Column names compare as SQLite compares them: ASCII letters in either case.
bool sameColumnName(std::string_view name, std::string_view named) {
  return name.size() == named.size() &&
         sqlite3_strnicmp(name.data(), named.data(), static_cast<int>(named.size())) == 0;
}

std::string_view textOf(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text == nullptr
             ? std::string_view()
             : std::string_view(text,
                                static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

}  // namespace

PhaseResult checkAccentTableShape(RunState& state, std::string_view table) {
  if (prepareStatementFor(state, kShapeStatement) == PhaseResult::kHalt) {
    return PhaseResult::kHalt;
  }
  sqlite3_stmt* statement = state.result.get();
  sqlite3_bind_text(statement, 1, table.data(), static_cast<int>(table.size()), SQLITE_STATIC);
  bool ordinaryTable = true;
  std::array<bool, kNamedColumns.size()> found{};
  int stepCode = sqlite3_step(statement);
  for (; stepCode == SQLITE_ROW; stepCode = sqlite3_step(statement)) {
    // hidden: 0 for a plain column; 1 a virtual table's hidden one; 2 and 3 generated ones.
    ordinaryTable =
        ordinaryTable && textOf(statement, 0) == "table" && sqlite3_column_int(statement, 2) == 0;
    const std::string_view name = textOf(statement, 1);
    for (std::size_t i = 0; i < kNamedColumns.size(); ++i) {
      found[i] = found[i] || sameColumnName(name, kNamedColumns[i]);
    }
  }
  state.result.reset();
  if (stepCode != SQLITE_DONE) {
    return reportRowError(state, stepCode);
  }
  for (const bool named : found) {
    ordinaryTable = ordinaryTable && named;
  }
  return ordinaryTable ? PhaseResult::kGoOn : reportQueryError(state, SQLITE_ERROR);
}

}  // namespace zrv

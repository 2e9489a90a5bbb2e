/*
 * Builds the words database. buildWordsDatabase loads and checks the sources, opens an AtomicFile
 * beside the output and has writeWordsDatabase fill its temporary path before committing it.
 * writeWordsDatabase runs as one SQLite transaction with journal and sync off. It creates a table
 * and a prepared insert for each catalog accent, then prepares each lexicon entry once and inserts
 * its rows into every accent's table. The statements are finalised before COMMIT, and the
 * connection is closed explicitly so that a failed close is reported and not lost in the deleter.
 */
#include "rows/database_writer.h"

#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <system_error>

#include "accents/profile.h"
#include "rows/word_rows.h"
#include "sync/atomic_file.h"
#include "words/accent_catalog.h"
#include "words/statement_handle.h"

namespace zrv::words_tool {
namespace {

// Lets every early return close the connection; the success path releases it instead, so that
// sqlite3_close's result can be checked.
struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

// For statements that return no rows; on failure `error` quotes the SQL and SQLite's message.
bool execute(sqlite3* db, const std::string& sql, std::string& error) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = "SQLite failed on \"" + sql + "\": " + sqlite3_errmsg(db);
    return false;
  }
  return true;
}

// Reuses one prepared insert for all of a word's rows. SQLITE_STATIC tells SQLite not to copy the
// text, which holds because each step runs while `englishWord` and `row` are alive. The reset
// after every step, failed or not, readies the statement for the next row.
bool insertRows(sqlite3* db, sqlite3_stmt* insert, const std::string& englishWord,
                const std::vector<WordRow>& rows, std::string& error) {
  for (const WordRow& row : rows) {
    sqlite3_bind_text(insert, 1, englishWord.data(), static_cast<int>(englishWord.size()),
                      SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, row.zorvianWord.data(), static_cast<int>(row.zorvianWord.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int(insert, 3, row.isName ? 1 : 0);
    sqlite3_bind_int(insert, 4, row.weight);
    sqlite3_bind_int(insert, 5, kWordVersion);
    const int code = sqlite3_step(insert);
    sqlite3_reset(insert);
    if (code != SQLITE_DONE) {
      error = "SQLite failed to insert \"" + englishWord + "\": " + sqlite3_errmsg(db);
      return false;
    }
  }
  return true;
}

}  // namespace

std::string createTableStatement(std::string_view tableName) {
  // WITHOUT ROWID clusters the rows on the key, so the lookup and its MAX(word_version) are
  // searches of the table itself, already in weight order, and the file holds each row once.
  return "CREATE TABLE " + std::string(tableName) +
         " (english_word TEXT NOT NULL, zorvian_word TEXT NOT NULL, is_name INTEGER NOT NULL, "
         "word_weight INTEGER NOT NULL, word_version INTEGER NOT NULL, PRIMARY KEY (english_word, "
         "word_version, word_weight, zorvian_word, is_name)) WITHOUT ROWID;";
}

bool writeWordsDatabase(const std::filesystem::path& file, const BuildInputs& inputs,
                        BuildReport& report, std::string& error) {
  // sqlite3_open_v2 may hand back a handle even when it fails, so the handle is owned before the
  // code is checked; a null handle means SQLite could not allocate one.
  sqlite3* raw = nullptr;
  const int openCode =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database db(raw);
  if (openCode != SQLITE_OK) {
    error = "cannot create " + file.string() + ": " + (raw ? sqlite3_errmsg(raw) : "out of memory");
    return false;
  }
  // The file is put in place only once it is complete, so a crash needs no journal.
  if (!execute(db.get(), "PRAGMA journal_mode=OFF;", error) ||
      !execute(db.get(), "PRAGMA synchronous=OFF;", error) || !execute(db.get(), "BEGIN;", error)) {
    return false;
  }
  // One insert per table, indexed like accentCatalog, so the catalog must hold no more than 24
  // accents.
  std::array<StatementHandle, 24> inserts;
  for (std::size_t t = 0; t < accentCatalog.size(); ++t) {
    const std::string table(accentCatalog[t].tableName);
    if (!execute(db.get(), createTableStatement(table), error)) {
      return false;
    }
    const std::string sql = "INSERT INTO " + table +
                            " (english_word, zorvian_word, is_name, word_weight, word_version) "
                            "VALUES (?1, ?2, ?3, ?4, ?5);";
    sqlite3_stmt* rawInsert = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &rawInsert, nullptr) != SQLITE_OK) {
      error = "SQLite cannot prepare \"" + sql + "\": " + sqlite3_errmsg(db.get());
      return false;
    }
    inserts[t].reset(rawInsert);
  }
  std::array<const AccentProfile*, 24> profiles{};
  for (std::size_t t = 0; t < accentCatalog.size(); ++t) {
    profiles[t] = &profileOf(accentCatalog[t]);
  }
  PreparedWord word;
  std::vector<WordRow> rows;
  report.words = inputs.lexicon.entries.size();
  for (const Entry& entry : inputs.lexicon.entries) {
    if (!prepareWord(inputs, entry, word, error)) {
      return false;
    }
    for (std::size_t t = 0; t < accentCatalog.size(); ++t) {
      rowsInAccent(word, *profiles[t], rows);
      if (!insertRows(db.get(), inserts[t].get(), entry.word, rows, error)) {
        return false;
      }
      // Added to, not set, so `report` is expected to start zeroed.
      report.rowsPerTable[t] += rows.size();
    }
  }
  // Every statement is finalised first, because sqlite3_close returns SQLITE_BUSY while any
  // prepared statement remains.
  for (StatementHandle& insert : inserts) {
    insert.reset();
  }
  if (!execute(db.get(), "COMMIT;", error)) {
    return false;
  }
  if (sqlite3_close(db.release()) != SQLITE_OK) {
    error = "SQLite could not close " + file.string();
    return false;
  }
  return true;
}

bool buildWordsDatabase(const BuildSources& sources, const std::filesystem::path& output,
                        BuildReport& report, std::string& error) {
  // The time counts the loading of the sources as well as the writing.
  const auto start = std::chrono::steady_clock::now();
  BuildInputs inputs;
  if (!loadBuildInputs(sources, inputs, error)) {
    return false;
  }
  // Built into a temporary file beside the output and put in place whole, so the output is never
  // a half-built database; the temporary file goes on every failure.
  AtomicFile building(output);
  if (!building.isOpen()) {
    error = "cannot create a temporary file beside " + output.string() + ": " + building.error();
    return false;
  }
  if (!writeWordsDatabase(building.temporaryPath(), inputs, report, error)) {
    return false;
  }
  if (!building.commit()) {
    error = "cannot put the database in place as " + output.string() + ": " + building.error();
    return false;
  }
  // A size that cannot be read is not a failure; file_size then yields static_cast<uintmax_t>(-1).
  std::error_code ec;
  report.bytes = std::filesystem::file_size(output, ec);
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return true;
}

}  // namespace zrv::words_tool

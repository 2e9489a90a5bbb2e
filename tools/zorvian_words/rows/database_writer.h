#pragma once

// The last stage of a build: the rows of every entry written into the 24 accent tables of a new
// SQLite file, put in place only once it is complete.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "rows/build_inputs.h"

namespace zrv::words_tool {

/// What a build made, in catalog order.
struct BuildReport {
  std::size_t words = 0;
  std::array<std::size_t, 24> rowsPerTable{};
  double seconds = 0;
  std::uintmax_t bytes = 0;
};

/// The statement that creates one accent table: the five columns, none of them null, clustered on
/// the key the lookup searches by (english_word, word_version) and ordered by weight within it.
std::string createTableStatement(std::string_view tableName);

/// Writes a complete words database at `file` (which must be missing or empty) from loaded inputs:
/// the 24 accent tables of the catalog, every word in each. Returns false with `error` on any
/// failure; the file is then incomplete.
bool writeWordsDatabase(const std::filesystem::path& file, const BuildInputs& inputs,
                        BuildReport& report, std::string& error);

/// Reads the sources and builds `output` into a temporary file that is renamed over `output` once
/// complete, so `output` is never a half-built database. Returns false with `error` when a source
/// cannot be read or is malformed, or the database cannot be written; `output` is then left as it
/// was and no temporary file stays behind.
bool buildWordsDatabase(const BuildSources& sources, const std::filesystem::path& output,
                        BuildReport& report, std::string& error);

}  // namespace zrv::words_tool

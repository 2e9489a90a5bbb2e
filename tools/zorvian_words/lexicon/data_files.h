#pragma once

// The curated lists of tools/zorvian_words/data/, compiled into the tool, and the one reader of
// their lines. Every list has the same shape: "#" starts a comment, blank lines are skipped, and
// a line's fields are separated by blanks; every error names the file and the line.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zrv::words_tool {

/// A data file of the tool: its name ("bath.txt") and its text.
struct DataFile {
  std::string name;
  std::string text;
};

/// The data files compiled into the tool from tools/zorvian_words/data/.
const std::vector<DataFile>& builtInDataFiles();

/// The built-in data files, each replaced by the file of the same name in `folder` where it has
/// one. Returns false, with `error`, when such a file cannot be read.
bool readDataFolder(const std::string& folder, std::vector<DataFile>& files, std::string& error);

/// The data file `name` of `files`, or nullptr with `error` saying that it is missing.
const DataFile* requireDataFile(const std::vector<DataFile>& files, std::string_view name,
                                std::string& error);

/// The fields of a data line with its "#" comment cut off.
std::vector<std::string_view> dataTokens(std::string_view line);

/// One line of a data file that holds fields.
struct DataLine {
  long number = 0;
  std::string_view text;  // the whole line, comment included
  std::vector<std::string_view> fields;
};

/// Reads a line; returns "" when it is good, else what is wrong with it.
using DataLineReader = std::function<std::string(const DataLine&)>;

/// Calls `read` for each line of `file` that holds fields, in order. The first complaint stops
/// the reading: returns false with `error` = "<file>:<line>: <complaint>".
bool forEachDataLine(const DataFile& file, const DataLineReader& read, std::string& error);

}  // namespace zrv::words_tool

/*
 * Loads the tool's curated lists and splits them into fields. readDataFolder starts from the
 * built-in copies and replaces each one whose name exists as a file in the folder. requireDataFile
 * looks a list up by name. forEachDataLine cuts a list's text into lines, has dataTokens split
 * each line into fields and passes every line that holds fields to the caller's reader, stopping
 * at the first complaint.
 */
#include "lexicon/data_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace zrv::words_tool {

bool readDataFolder(const std::string& folder, std::vector<DataFile>& files, std::string& error) {
  files = builtInDataFiles();
  for (DataFile& file : files) {
    const std::filesystem::path path = std::filesystem::path(folder) / file.name;
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, keeps the built-in text.
    if (!std::filesystem::exists(path, ec)) {
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // An empty file is an empty list: reading no bytes sets failbit, not badbit.
    if (!std::filesystem::is_regular_file(path, ec) || !in ||
        (in.peek() != std::ifstream::traits_type::eof() && !(text << in.rdbuf()))) {
      error = "cannot read the data file " + path.string();
      return false;
    }
    file.text = text.str();
  }
  return true;
}

const DataFile* requireDataFile(const std::vector<DataFile>& files, std::string_view name,
                                std::string& error) {
  for (const DataFile& file : files) {
    if (file.name == name) {
      return &file;
    }
  }
  error = "the data file " + std::string(name) + " is missing";
  return nullptr;
}

std::vector<std::string_view> dataTokens(std::string_view line) {
  if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
    line = line.substr(0, hash);
  }
  // '\r' counts as a blank so CRLF lines lose it; '\n' never reaches here. For example, "grey gray
  // # x" gives "grey" and "gray".
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) {
      ++i;
    }
    const std::size_t start = i;
    while (i < line.size() && !blank(line[i])) {
      ++i;
    }
    if (i > start) {
      tokens.push_back(line.substr(start, i - start));
    }
  }
  return tokens;
}

bool forEachDataLine(const DataFile& file, const DataLineReader& read, std::string& error) {
  std::string_view rest = file.text;
  DataLine line;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    line.text = rest.substr(0, end);
    // A last line without '\n' takes the rest of the text.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // Every line is counted, blank and comment lines too, so the numbers in errors match the file.
    ++line.number;
    // The fields are views into file.text, so they live only as long as `file`.
    line.fields = dataTokens(line.text);
    if (line.fields.empty()) {
      continue;
    }
    if (std::string complaint = read(line); !complaint.empty()) {
      error = file.name + ":" + std::to_string(line.number) + ": " + complaint;
      return false;
    }
  }
  return true;
}

}  // namespace zrv::words_tool

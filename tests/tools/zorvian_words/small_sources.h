#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "files.h"
#include "lexicon/data_files.h"
#include "program_runner.h"

namespace zrv::test {

/// Writes a data folder for a build from a small dictionary: every data file the tool knows, with
/// the text given for it in `texts` and an empty list otherwise, since the built-in lists name
/// words that a small dictionary lacks.
inline void writeDataFolder(const std::filesystem::path& folder,
                            const std::map<std::string, std::string>& texts = {}) {
  std::filesystem::create_directories(folder);
  for (const words_tool::DataFile& file : words_tool::builtInDataFiles()) {
    const auto text = texts.find(file.name);
    writeFile(folder / file.name, text == texts.end() ? "# none\n" : text->second);
  }
}

/// Builds a database of four words (bath, cat, sat, the) in `folder` with the real `tool` and
/// publishes it under `folder`/repo, as a repository the program can be run against.
inline void publishSmallRepository(const std::filesystem::path& folder,
                                   const std::filesystem::path& tool) {
  writeFile(folder / "small.dict",
            "bath B AE1 TH\ncat K AE1 T\nsat S AE1 T\nthe DH AH0\nthe(2) DH IY1\n");
  writeFile(folder / "words", "bath\ncat\nsat\nthe\n");
  writeDataFolder(folder / "data");
  RunOptions toolOptions;
  toolOptions.executable = tool;
  toolOptions.arguments = {
      "build",   "--dictionary",        "small.dict", "--word-lists",      "words", "--data",
      "data",    "--names-from-espeak", "none",       "--large-word-list", "none",  "--output",
      "built.db"};
  ASSERT_EQ(runProgram(folder, "", toolOptions).status, 0);
  toolOptions.arguments = {"publish", "--database", "built.db", "--root", "repo"};
  ASSERT_EQ(runProgram(folder, "", toolOptions).status, 0);
}

}  // namespace zrv::test

// The reports of `zorvian-words report`, printed whole by the real executable on a small fixed
// dictionary, word list, data folder and text (fixture/), against the expected files beside this
// test. A changed rule shows as a diff of the lines it changes; when the change is meant, run the
// test with ZRV_UPDATE_EXPECTED=1 to rewrite the expected files, and read their diff.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "files.h"
#include "program_runner.h"

namespace zrv::words_tool {
namespace {

const std::filesystem::path kTool = ZRV_WORDS_EXECUTABLE;
const std::filesystem::path kHere =
    std::filesystem::path(ZRV_SOURCE_DIR) / "tests/tools/zorvian_words/reports";

// The report's standard output and exit status, run in the fixture folder so that the texts'
// names are the same wherever the tree is.
zrv::test::ProgramResult report(const std::string& what, const std::string& accent) {
  zrv::test::RunOptions options;
  options.executable = kTool;
  options.arguments = {"report",
                       "--what",
                       what,
                       "--dictionary",
                       "dictionary.txt",
                       "--word-lists",
                       "words.txt",
                       "--data",
                       "data",
                       "--names-from-espeak",
                       "none",
                       "--large-word-list",
                       "none",
                       "--texts",
                       "text.txt"};
  if (!accent.empty()) {
    options.arguments.insert(options.arguments.end(), {"--accent", accent});
  }
  options.timeoutSeconds = 60;
  return zrv::test::runProgram(kHere / "fixture", "", options);
}

// `diff -u` of the expected file and what was printed, for the failure message.
std::string differences(const std::filesystem::path& expected, const std::string& printed) {
  zrv::test::TempDir folder;
  zrv::test::writeFile(folder / "printed", printed);
  zrv::test::RunOptions options;
  options.executable = "/usr/bin/diff";
  options.arguments = {"-u", expected.string(), (folder / "printed").string()};
  return zrv::test::runProgram(folder.path(), "", options).out;
}

// `what` printed for `accent` (its default when empty), against expected/<what>[-<accent>].md.
void expectReport(const std::string& what, const std::string& accent = "") {
  const std::filesystem::path expected =
      kHere / "expected" / (what + (accent.empty() ? "" : "-" + accent) + ".md");
  const zrv::test::ProgramResult printed = report(what, accent);
  EXPECT_EQ(printed.status, 0) << what;
  if (std::getenv("ZRV_UPDATE_EXPECTED") != nullptr) {
    zrv::test::writeFile(expected, printed.out);
    return;
  }
  // The diff alone says what changed; gtest's own would repeat both texts with escaped letters.
  EXPECT_TRUE(printed.out == zrv::test::readFile(expected))
      << what << " differs from its expected file:\n"
      << differences(expected, printed.out);
}

TEST(ReportOutput, TheLexicalSetTableOfAll24Accents) {
  expectReport("sets");
}

TEST(ReportOutput, TheCollisionReportWithItsPairs) {
  expectReport("collisions");
}

TEST(ReportOutput, TheTextsWordsInEveryAccent) {
  expectReport("spellings");
}

TEST(ReportOutput, TheCoverageOfTheText) {
  expectReport("coverage");
}

TEST(ReportOutput, TheQuestionsOfTheTextInRpAndInAnAccentChosenByItsTable) {
  expectReport("questions");
  expectReport("questions", "zrv_words_us_nyc");
}

}  // namespace
}  // namespace zrv::words_tool

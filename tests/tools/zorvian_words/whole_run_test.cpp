// The program against a repository that zorvian-words built, published and serves: the first run
// downloads and verifies the database and transliterates with it; the next finds it up to date.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "files.h"
#include "program_runner.h"
#include "repository_server.h"
#include "serve_process.h"
#include "small_sources.h"
#include "transcripts.h"

namespace zrv::words_tool {
namespace {

using test::writeDataFolder;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Path of the program under test, fixed at build time; the test uses it both to publish the
// repository and to serve it.
const std::filesystem::path kTool = ZRV_WORDS_EXECUTABLE;

/// The first Zorvian form of `word` in the US Midland table of `database`.
std::string firstForm(const std::filesystem::path& database, const std::string& word) {
  sqlite3* db = nullptr;
  sqlite3_open(database.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT zorvian_word FROM zrv_words_us_midland WHERE english_word = ? "
                     "ORDER BY word_weight DESC;",
                     -1, &statement, nullptr);
  // SQLITE_TRANSIENT makes SQLite take its own copy of the key, so `word` need not outlive the
  // bound statement.
  sqlite3_bind_text(statement, 1, word.c_str(), -1, SQLITE_TRANSIENT);
  std::string form;
  // Only the first step is taken: with the DESC ordering, that row holds the highest-weighted
  // form, and a word with no row leaves `form` empty.
  if (sqlite3_step(statement) == SQLITE_ROW) {
    form = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return form;
}

TEST(WholeRunAgainstServedRepository, FirstRunDownloadsAndUsesTheDatabaseSecondFindsItCurrent) {
  test::TempDir folder;
  ASSERT_NO_FATAL_FAILURE(test::publishSmallRepository(folder.path(), kTool));

  ServeProcess serve(kTool, folder / "repo", test::RepositoryServer::defaultPort());
  // Reading the first line blocks until the server has announced itself, so the program does not
  // run before the repository is served.
  ASSERT_THAT(serve.readLine(), StartsWith("Serving "));

  const std::filesystem::path work = folder / "work";
  // The run writes its results into these two folders, so both must exist beforehand.
  std::filesystem::create_directories(work / "output");
  std::filesystem::create_directories(work / "unknown_words");
  test::writeFile(work / "input.txt", "The cat sat.");
  const test::ProgramResult first = test::runProgram(work, test::runStartAnswers('y'));
  EXPECT_EQ(first.status, 0) << first.out;
  EXPECT_THAT(first.out,
              StartsWith(test::bannerText() +
                         "\n[INFO] Checking for Words Database updates...\n"
                         "[INFO] No Words Database found locally. Downloading the latest "
                         "version...\n"
                         "[INFO] Words Database download complete.\n"
                         "\n" +
                         test::inputFileQuestionText()));
  EXPECT_THAT(first.out, HasSubstr("16.) US Midland* (4 dictionary entries)\n"));
  // The downloaded database must be byte for byte the one the repository was built from.
  EXPECT_EQ(test::readFile(work / "zrv_words.db"), test::readFile(folder / "built.db"));

  const std::filesystem::path db = folder / "built.db";
  std::string capitalisedThe = firstForm(db, "the");
  // The first word of a sentence is written capitalised; the cast to unsigned char keeps
  // std::toupper defined for bytes above 127.
  capitalisedThe[0] =
      static_cast<char>(std::toupper(static_cast<unsigned char>(capitalisedThe[0])));
  EXPECT_EQ(test::readFile(work / "output/input_output.txt"),
            capitalisedThe + " " + firstForm(db, "cat") + " " + firstForm(db, "sat") + ". ");
  EXPECT_EQ(test::readFile(work / "unknown_words/input_unknown_words.txt"), "");

  // The second run is given no answers: it must report the database current before asking
  // anything.
  const test::ProgramResult second = test::runProgram(work, "");
  EXPECT_THAT(second.out, StartsWith(test::bannerText() + test::upToDateText()));
  EXPECT_EQ(serve.stopWith(SIGTERM), 0);
}

}  // namespace
}  // namespace zrv::words_tool

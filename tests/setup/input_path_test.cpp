// The rules that turn a typed path into the input's extension test, file name and base name.

#include "setup/input_path.h"

#include <gtest/gtest.h>

namespace zrv {
namespace {

// Only the exact lower-case ending counts: another case, a missing full stop, or a trailing blank
// or slash are refused, while ".txt" alone and paths with either separator pass.
TEST(InputPath, OnlyAnExactLowerCaseTxtEndingIsATextFile) {
  const struct {
    const char* path;
    bool isTextFile;
  } cases[] = {
      {"story.txt", true},  {".txt", true},        {"a/b\\c.txt", true},  {"txt.txt", true},
      {"story.TXT", false}, {"story.Txt", false},  {"story.txT", false},  {"txt", false},
      {"", false},          {".tx", false},        {"story.txt ", false}, {"story.txt/", false},
      {"storytxt", false},  {"story.text", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hasTextFileExtension(c.path), c.isTextFile) << c.path;
  }
}

// Slashes and backslashes both separate, and the later of either kind wins; a path ending in a
// separator, or an empty one, gives an empty name.
TEST(InputPath, FileNameIsWhatFollowsTheLastSlashOrBackslash) {
  const struct {
    const char* path;
    const char* fileName;
  } cases[] = {
      {"story.txt", "story.txt"},
      {"/home/docs/story.txt", "story.txt"},
      {"texts\\story.txt", "story.txt"},
      {"C:\\Users\\me\\story.txt", "story.txt"},
      {"a/b\\story.txt", "story.txt"},
      {"a\\b/story.txt", "story.txt"},
      {"texts/", ""},
      {"/", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fileNameOfPath(c.path), c.fileName) << c.path;
  }
}

// Each ".txt" is removed wherever it stands: "a.txtb.txt" gives "ab", "..txt.txt" gives "." and
// ".txtt.txt" gives "t". A "txt" without its full stop and an upper-case ".TXT" stay.
TEST(InputPath, BaseNameDropsEveryFullStopTxt) {
  const struct {
    const char* fileName;
    const char* baseName;
  } cases[] = {
      {"story.txt", "story"},
      {"mytxtfile.txt", "mytxtfile"},
      {"notes.txt.txt", "notes"},
      {".txt", ""},
      {".txt.txt.txt", ""},
      {"txt.txt", "txt"},
      {"a.txtb.txt", "ab"},
      {"..txt.txt", "."},
      {".txtt.txt", "t"},
      {"a.TXT.txt", "a.TXT"},
      {"xtxt.txt", "xtxt"},
      {"a_txt.txt", "a_txt"},
      {"story", "story"},
      {"storytxt", "storytxt"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(baseNameOfFileName(c.fileName), c.baseName) << c.fileName;
  }
}

}  // namespace
}  // namespace zrv

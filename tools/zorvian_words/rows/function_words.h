#pragma once

// The weak forms of the function words (function_words.txt), and the words each must not be
// spelled like.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/data_files.h"
#include "lexicon/entry.h"

namespace zrv::words_tool {

/// A function word's weak form.
struct FunctionWord {
  Phones weak;
  bool hDroppable = false;           // its h may drop in the accents that drop h in such words
  std::vector<std::string> notLike;  // words the weak form must not be spelled like
};

class FunctionWords {
 public:
  /// Reads function_words.txt from `files`. Every word and every word after "~" must be one of
  /// `entries`. Returns false, with `error` naming the file and line, for a missing file, a
  /// malformed line, a word listed twice or an unknown word.
  bool load(const std::vector<DataFile>& files, const std::vector<Entry>& entries,
            std::string& error);

  /// The weak form of `word`, or nullptr when it is no listed function word.
  const FunctionWord* find(std::string_view word) const {
    const auto found = words_.find(word);
    return found == words_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, FunctionWord, std::less<>> words_;
};

}  // namespace zrv::words_tool

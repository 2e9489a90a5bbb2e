/*
 * Loads the build sources in a fixed order and stops at the first failure, leaving that step's
 * message in error. The order is the lexicon, the base lists from its data files, the heteronym
 * list and the function words. A final pass then checks that every heteronym's readings resolve.
 */
#include "rows/build_inputs.h"

namespace zrv::words_tool {

bool loadBuildInputs(const BuildSources& sources, BuildInputs& inputs, std::string& error) {
  if (!loadLexicon(sources, inputs.lexicon, error) ||
      !inputs.lists.load(inputs.lexicon.dataFiles, inputs.lexicon.entries, error)) {
    return false;
  }
  inputs.lists.setCommonWords(&inputs.lexicon.words.lowerCaseEntries());
  const DataFile* heteronyms = requireDataFile(inputs.lexicon.dataFiles, "heteronyms.txt", error);
  if (!heteronyms || !parseHeteronymList(*heteronyms, inputs.heteronyms, error)) {
    return false;
  }
  // missingWord gives an empty string when every heteronym has an entry. Otherwise its text
  // becomes the error.
  if (std::string missing = inputs.heteronyms.missingWord(inputs.lexicon.entries);
      !missing.empty()) {
    error = std::move(missing);
    return false;
  }
  if (!inputs.functionWords.load(inputs.lexicon.dataFiles, inputs.lexicon.entries, error)) {
    return false;
  }
  // Every listed reading must exist before anything is written.
  std::vector<Phones> readings;
  for (const Entry& entry : inputs.lexicon.entries) {
    if (inputs.heteronyms.contains(entry.word) &&
        !inputs.heteronyms.readingsOf(entry, readings, error)) {
      return false;
    }
  }
  return true;
}

}  // namespace zrv::words_tool

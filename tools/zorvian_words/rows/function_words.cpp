/*
 * Loads function_words.txt into words_. A callback parses each data line and returns an error
 * message, or an empty string to go on, and every word the line names is checked against
 * `entries`.
 */
#include "rows/function_words.h"

namespace zrv::words_tool {

bool FunctionWords::load(const std::vector<DataFile>& files, const std::vector<Entry>& entries,
                         std::string& error) {
  // Emptied first so that a reload replaces the list; after a failure, words_ keeps the lines read
  // before the bad one.
  words_.clear();
  const DataFile* file = requireDataFile(files, "function_words.txt", error);
  return file &&
         forEachDataLine(
             *file,
             [&](const DataLine& line) -> std::string {
               const std::vector<std::string_view>& f = line.fields;
               // For "him : IH0 M h ~ em" the fields are him, :, IH0, M, h, ~, em. That gives the
               // weak form IH0 M, a droppable h, and em as a word it must not be spelled like.
               if (f.size() < 3 || f[1] != ":") {
                 return "expected \"word : PHONEMES [h] [~ word ...]\", not \"" +
                        std::string(line.text) + "\"";
               }
               const auto known = [&](std::string_view word) {
                 return findEntry(entries, word) != nullptr;
               };
               if (!known(f[0])) {
                 return "\"" + std::string(f[0]) + "\" is not in the dictionary";
               }
               FunctionWord word;
               std::size_t t = 2;
               for (; t < f.size() && f[t] != "h" && f[t] != "~"; ++t) {
                 const auto phone = phoneFromArpabet(f[t]);
                 if (!phone) {
                   return "\"" + std::string(f[t]) + "\" is not a phoneme with its stress digit";
                 }
                 word.weak.push_back(*phone);
               }
               if (word.weak.empty()) {
                 return "the word \"" + std::string(f[0]) + "\" has no weak form";
               }
               // The h flag is recognised only right after the phonemes.
               if (t < f.size() && f[t] == "h") {
                 word.hDroppable = true;
                 ++t;
               }
               if (t < f.size()) {
                 // A "~" with no words after it is rejected, as is anything else left over.
                 if (f[t] != "~" || t + 1 == f.size()) {
                   return "expected \"~\" and the words the weak form is not to be "
                          "spelled like, not \"" +
                          std::string(line.text) + "\"";
                 }
                 for (++t; t < f.size(); ++t) {
                   if (!known(f[t])) {
                     return "\"" + std::string(f[t]) + "\" is not in the dictionary";
                   }
                   word.notLike.emplace_back(f[t]);
                 }
               }
               // emplace leaves an existing word in place, so a second listing is caught here.
               if (!words_.emplace(std::string(f[0]), std::move(word)).second) {
                 return "\"" + std::string(f[0]) + "\" is listed twice";
               }
               return {};
             },
             error);
}

}  // namespace zrv::words_tool

#include "setup/input_path.h"

#include <regex>

#include "setup/setup_messages.h"

namespace zrv {

bool hasTextFileExtension(std::string_view path) {
  return path.size() >= kTextFileExtension.size() &&
         path.substr(path.size() - kTextFileExtension.size()) == kTextFileExtension;
}

std::string fileNameOfPath(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string baseNameOfFileName(const std::string& fileName) {
  // Every occurrence goes, wherever it stands; the dot is escaped, so a ".txt" is needed and not
  // any byte before "txt" ("mytxtfile.txt" keeps its "ytxt"). Built once per run.
  static const std::regex kExtension("\\.txt", std::regex::ECMAScript);
  return std::regex_replace(fileName, kExtension, "");
}

}  // namespace zrv

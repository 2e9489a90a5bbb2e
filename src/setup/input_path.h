#pragma once

#include <string>
#include <string_view>

namespace zrv {

/// True when the last four bytes of `path` are exactly ".txt" (case included); a path of fewer
/// than four bytes has no extension.
bool hasTextFileExtension(std::string_view path);

/// The bytes of `path` after its last separator, a slash or a backslash, whichever comes last;
/// the whole path when it has none.
std::string fileNameOfPath(std::string_view path);

/// `fileName` with every ".txt" in it removed, left to right and without overlaps:
/// "notes.txt.txt" gives "notes", "a.txtb.txt" gives "ab", ".txt" gives "". Only a full stop
/// followed by "txt" goes: "mytxtfile.txt" keeps its inner "txt".
std::string baseNameOfFileName(const std::string& fileName);

}  // namespace zrv

#pragma once

#include <ostream>
#include <string_view>

namespace zrv {

/// Which line ends a text may show as line ends.
enum class LineEnds {
  kEscaped,  // a form from the database: one line of the option list
  kKept,     // a sentence of the input, which may span lines
};

/// Writes `text` to the console so that what it shows is all the text can do to the terminal:
/// each byte that could drive it is written as a visible escape such as \x1b. Escaped are the
/// control bytes below 20 hexadecimal (but the tab, and with kKept a line feed and a carriage
/// return right before one), DEL, the C1 controls U+0080 to U+009F, the bidirectional marks,
/// embeddings, overrides and isolates (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to
/// U+2069), and every byte that is not part of well-formed UTF-8 (which a terminal that is not
/// set to UTF-8 may take for a C1 control). Every other character is written as it is.
void writeVisibly(std::ostream& out, std::string_view text, LineEnds lineEnds);

}  // namespace zrv

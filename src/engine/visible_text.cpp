#include "engine/visible_text.h"

#include <cstddef>

namespace zrv {

namespace {

unsigned char byteAt(std::string_view text, std::size_t offset) {
  return static_cast<unsigned char>(text[offset]);
}

bool isContinuation(std::string_view text, std::size_t offset, unsigned char low = 0x80,
                    unsigned char high = 0xBF) {
  return offset < text.size() && byteAt(text, offset) >= low && byteAt(text, offset) <= high;
}

/// The length of the well-formed UTF-8 character at `offset` (overlong forms, surrogates and
/// code points past U+10FFFF are not), or 0 when its bytes are not one.
std::size_t characterLength(std::string_view text, std::size_t offset) {
  const unsigned char lead = byteAt(text, offset);
  if (lead < 0x80) {
    return 1;
  }
  // The range of the second byte narrows for the leads whose shortest forms start there.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  if (!isContinuation(text, offset + 1, low, high)) {
    return 0;
  }
  for (std::size_t i = 2; i < length; ++i) {
    if (!isContinuation(text, offset + i)) {
      return 0;
    }
  }
  return length;
}

char32_t codePointOf(std::string_view text, std::size_t offset, std::size_t length) {
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t point = byteAt(text, offset) & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i) {
    point = (point << 6) | (byteAt(text, offset + i) & 0x3Fu);
  }
  return point;
}

bool drivesTheTerminal(char32_t point) {
  return (point >= 0x80 && point <= 0x9F) || point == 0x61C || point == 0x200E || point == 0x200F ||
         (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

bool isKeptControl(std::string_view text, std::size_t offset, LineEnds lineEnds) {
  const char byte = text[offset];
  if (byte == '\t') {
    return true;
  }
  if (lineEnds == LineEnds::kEscaped) {
    return false;
  }
  // A lone carriage return would let the rest of the line overwrite what came before it.
  return byte == '\n' || (byte == '\r' && offset + 1 < text.size() && text[offset + 1] == '\n');
}

void writeEscaped(std::ostream& out, std::string_view bytes) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    const char escape[] = {'\\', 'x', kHexDigits[value >> 4], kHexDigits[value & 0xF]};
    out.write(escape, sizeof escape);
  }
}

}  // namespace

void writeVisibly(std::ostream& out, std::string_view text, LineEnds lineEnds) {
  // Runs of harmless characters are written in one piece.
  std::size_t plainFrom = 0;
  std::size_t offset = 0;
  while (offset < text.size()) {
    const unsigned char byte = byteAt(text, offset);
    std::size_t length = 1;
    bool escaped = false;
    if (byte < 0x20) {
      escaped = !isKeptControl(text, offset, lineEnds);
    } else if (byte == 0x7F) {
      escaped = true;
    } else if (byte >= 0x80) {
      length = characterLength(text, offset);
      escaped = length == 0 || drivesTheTerminal(codePointOf(text, offset, length));
      length = length == 0 ? 1 : length;
    }
    if (escaped) {
      out.write(text.data() + plainFrom, static_cast<std::streamsize>(offset - plainFrom));
      writeEscaped(out, text.substr(offset, length));
      plainFrom = offset + length;
    }
    offset += length;
  }
  out.write(text.data() + plainFrom, static_cast<std::streamsize>(text.size() - plainFrom));
}

}  // namespace zrv

#pragma once

// The tables indexed by an enum (the phonemes' names, the units' names, the sounds' spellings)
// must list every value in the enum's order; a static_assert on listsInEnumOrder checks it.

#include <cstddef>

namespace zrv::words_tool {

/// Whether `table[i]` is about the i-th value of its enum for every i, `valueOf` giving the value
/// a row is about.
template <typename Table, typename ValueOf>
constexpr bool listsInEnumOrder(const Table& table, ValueOf valueOf) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (static_cast<std::size_t>(valueOf(table[i])) != i) {
      return false;
    }
  }
  return true;
}

}  // namespace zrv::words_tool

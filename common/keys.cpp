/*
 * Looks a key up by its last character, upper-cased, in a fixed table; the first match wins, so 75
 * gives index 2, not 25.
 */
#include "keys.h"

#include "ascii_case.h"

KeyTable SetupKeyTable() {
  return {27, 8,  75, 72, 52, 56, 9,  77, 80, 54, 50, 59, 60, 61, 62, 63, 64, 65,
          66, 67, 68, 73, 81, 72, 80, 75, 77, 71, 79, 89, 78, 13, 15, 82, 83};
}

int KeyIndex(const KeyTable& table, std::string_view key) {
  if (key.empty()) return key_index::kNone;
  std::string upper = UpperAscii(key);
  auto code = std::uint16_t(static_cast<unsigned char>(upper.back()));
  for (int i = 0; i < int(table.size()); ++i)
    if (table[i] == code) return i;
  return key_index::kNone;
}

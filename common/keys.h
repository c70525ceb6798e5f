#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The 35 key codes the screens dispatch on. A code above 31 stands for a scan code of an
// extended key and for the character of that code alike: the table does not tell them apart.
using KeyTable = std::array<std::uint16_t, 35>;

// Indices of the table that the screens name.
namespace key_index {
constexpr int kEsc = 0, kBackspace = 1, kF1 = 11, kF3 = 13, kF5 = 15, kF9 = 19, kPgUp = 21,
              kPgDn = 22, kHome = 27, kEnd = 28, kY = 29, kN = 30, kEnter = 31, kShiftTab = 32,
              kIns = 33, kDel = 34, kNone = 35;
inline bool MovesBack(int i) {
  return (i >= 2 && i <= 5) || i == 23 || i == 25 || i == 32;
}
inline bool MovesOn(int i) {
  return (i >= 6 && i <= 10) || i == 24 || i == 26;
}
}  // namespace key_index

// Whether a screen types a paste into the field being edited; elsewhere a paste does nothing.
enum class Paste { kIgnored, kTyped };

KeyTable SetupKeyTable();

// The first index whose code equals the code of the key's last character (after upper-casing),
// or 35 when none does.
int KeyIndex(const KeyTable& table, std::string_view key);

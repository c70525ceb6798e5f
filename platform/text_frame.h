#pragma once

#include <array>
#include <cstdint>

// The programs' 80 x 25 text screen as the terminal shows it: one code page 437 byte per cell,
// a foreground colour 0..31 (16 added for blinking) and a background colour 0..7, in DOS
// numbering.
constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;

struct TextCell {
  std::uint8_t byte = ' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool operator==(const TextCell&) const = default;
};

using TextRow = std::array<TextCell, kScreenColumns>;
using TextFrame = std::array<TextRow, kScreenRows>;

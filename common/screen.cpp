/*
 * Keeps the text frame and the cursor that printing moves through it. A character in the last
 * column leaves the wrap pending until more is printed, and one in the last cell sets full_, which
 * drops further output until Locate or Cls.
 */
#include "screen.h"

void Screen::SetColours(int foreground, int background) {
  // The second modulo brings negative values into range too: -1 becomes 31, and 33 becomes 1.
  foreground_ = ((foreground % 32) + 32) % 32;
  background_ = ((background % 8) + 8) % 8;
}

void Screen::Locate(int row, int column) {
  row_ = row < 1 ? 1 : (row > kScreenRows ? kScreenRows : row);
  column_ = column < 1 ? 1 : (column > kScreenColumns ? kScreenColumns : column);
  wrapPending_ = false;
  full_ = false;
}

void Screen::Print(std::string_view text) {
  for (char c : text) {
    if (full_) return;
    if (wrapPending_) {
      wrapPending_ = false;
      ++row_;
      column_ = 1;
    }
    frame_[row_ - 1][column_ - 1] = {std::uint8_t(c), std::uint8_t(foreground_),
                                     std::uint8_t(background_)};
    if (column_ < kScreenColumns) {
      ++column_;
    } else if (row_ < kScreenRows) {
      wrapPending_ = true;
    } else {
      full_ = true;
    }
  }
  if (!text.empty()) ++version_;
}

void Screen::PrintLine(std::string_view text) {
  Print(text);
  if (full_) return;
  // The pending wrap counts as the line's end, so a text of exactly 80 characters from column 1
  // moves down one row, not two.
  if (wrapPending_) {
    wrapPending_ = false;
    ++row_;
    column_ = 1;
    return;
  }
  if (row_ < kScreenRows) ++row_;
  column_ = 1;
}

void Screen::Cls() {
  for (TextRow& row : frame_)
    for (TextCell& cell : row) cell = {' ', std::uint8_t(foreground_), std::uint8_t(background_)};
  row_ = column_ = 1;
  wrapPending_ = full_ = false;
  ++version_;
}

std::string Screen::RowText(int row) const {
  return Text(row, 1, kScreenColumns);
}

std::string Screen::Text(int row, int column, int count) const {
  std::string out;
  for (int c = column; c < column + count && c <= kScreenColumns; ++c)
    out += char(frame_[row - 1][c - 1].byte);
  return out;
}

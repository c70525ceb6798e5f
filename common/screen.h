#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text_frame.h"

// The programs' 80 x 25 text screen: positioned, non-scrolling writes of single bytes in the
// current colours. Rows and columns count from 1.
class Screen {
 public:
  Screen() { Cls(); }

  void SetColours(int foreground, int background);
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }

  void Locate(int row, int column);
  int Row() const { return row_; }
  int Column() const { return column_; }

  // Writes at the cursor and moves on; past column 80 it goes on at the next row, like a DOS
  // console, but it never scrolls: after row 25, column 80 the rest is dropped.
  void Print(std::string_view text);
  // Print, then column 1 of the next row ("ending the line").
  void PrintLine(std::string_view text = {});
  // Blanks in the current colours; cursor to row 1, column 1.
  void Cls();

  const TextFrame& Frame() const { return frame_; }
  const TextCell& Cell(int row, int column) const { return frame_[row - 1][column - 1]; }
  // The 80 bytes of a row.
  std::string RowText(int row) const;
  // The bytes of a row from a column on, for count columns.
  std::string Text(int row, int column, int count) const;
  // Grows with every change, so a viewer can tell whether there is anything new to show.
  std::uint64_t Version() const { return version_; }

 private:
  TextFrame frame_{};
  int foreground_ = 7, background_ = 0;
  int row_ = 1, column_ = 1;
  bool wrapPending_ = false;
  bool full_ = false;
  std::uint64_t version_ = 0;
};

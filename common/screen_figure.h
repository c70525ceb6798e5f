#pragma once

#include <cstddef>
#include <string_view>

class Screen;

// A figure the screen shows at one place again and again (a count, a percentage, a recipe
// number). A figure too wide for its picture is written whole, so the next one may be
// narrower: each is followed by blanks up to the widest one shown there, and no digit of an
// earlier figure stays behind.
class ScreenFigure {
 public:
  ScreenFigure(int row, int column) : row_(row), column_(column) {}
  void Show(Screen& screen, std::string_view text);

 private:
  int row_, column_;
  size_t widest_ = 0;
};

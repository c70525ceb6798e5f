#include "screen_figure.h"

#include <algorithm>

#include "screen.h"

void ScreenFigure::Show(Screen& screen, std::string_view text) {
  // Blanks enough for any figure that fits a line of the screen.
  constexpr std::string_view kBlanks =
      "                                                                                ";
  screen.Locate(row_, column_);
  screen.Print(text);
  if (text.size() < widest_)
    screen.Print(kBlanks.substr(0, std::min(widest_ - text.size(), kBlanks.size())));
  widest_ = std::max(widest_, text.size());
}

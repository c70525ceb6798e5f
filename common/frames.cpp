/*
 * Draws the fixed surroundings of the screens: boxes, the header bar and the notice bar.
 * BoxedFrame and PlainFrame each clear the screen, so they must run before any content is printed.
 * Both leave the normal colours set and the cursor at the start of row 4, where the caller can go
 * on printing.
 */
#include "frames.h"

#include <string>

#include "program.h"

namespace {

struct BoxGlyphs {
  char topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};
constexpr BoxGlyphs kSingle{char(218), char(196), char(191), char(179), char(192), char(217)};
constexpr BoxGlyphs kDouble{char(201), char(205), char(187), char(186), char(200), char(188)};

}  // namespace

void DrawBox(Program& program, int top, int left, int bottom, int right, BoxStyle style) {
  const BoxGlyphs& g = style == BoxStyle::kSingle ? kSingle : kDouble;
  Screen& s = program.screen;
  // The columns between the corners: a box from 4 to 77 has 72. Below zero, the line is left
  // empty.
  int inner = right - left - 1;
  std::string horizontal(size_t(inner > 0 ? inner : 0), g.horizontal);
  s.Locate(top, left);
  s.Print(std::string(1, g.topLeft) + horizontal + g.topRight);
  for (int row = top + 1; row < bottom; ++row) {
    s.Locate(row, left);
    s.Print(std::string(1, g.vertical));
    s.Locate(row, right);
    s.Print(std::string(1, g.vertical));
  }
  s.Locate(bottom, left);
  s.Print(std::string(1, g.bottomLeft) + horizontal + g.bottomRight);
}

void HeaderBar(Program& program) {
  const ProgramProfile& p = program.profile;
  std::string bar = p.headerBefore + program.state.version + p.headerAfter;
  // This pads a short bar and also cuts a long one, so the text cannot run into row 2.
  bar.resize(80, ' ');
  program.Colours(program.state.colours.bar);
  program.screen.Locate(1, 1);
  program.screen.Print(bar);
}

void BoxedFrame(Program& program) {
  const ColourScheme& c = program.state.colours;
  program.screen.Cls();
  // This box takes the colours in force when the function is called.
  DrawBox(program, 8, 4, 19, 77, BoxStyle::kSingle);
  program.Colours(c.highlight);
  DrawBox(program, 2, 1, 22, 80, BoxStyle::kDouble);
  HeaderBar(program);
  std::string notice = program.profile.noticeBar;
  notice.resize(80, ' ');
  program.Colours(c.bar);
  program.screen.Locate(23, 1);
  program.screen.Print(notice);
  program.Colours(c.normal);
  program.screen.Locate(4, 1);
}

void PlainFrame(Program& program) {
  program.Colours(program.state.colours.normal);
  program.screen.Cls();
  HeaderBar(program);
  // HeaderBar leaves the bar colours set, so the normal ones have to be chosen again.
  program.Colours(program.state.colours.normal);
  program.screen.Locate(4, 1);
}

/*
 * Draws the title screen from the profile's texts and the loaded colours, so the colours and the
 * version must be set before. The banner is built row by row from the letter table, with a text
 * beside its middle rows. The boxes come after all the text.
 */
#include "title_screen.h"

#include <array>
#include <map>
#include <string>

#include "frames.h"
#include "program.h"

namespace {

using Glyph = std::array<const char*, 5>;

// Five-row block letters; '#' is a full block.
const std::map<char, Glyph>& Letters() {
  static const std::map<char, Glyph> letters = {
      {'D', {"#### ", "#   #", "#   #", "#   #", "#### "}},
      {'G', {" ### ", "#    ", "#  ##", "#   #", " ### "}},
      {'L', {"#    ", "#    ", "#    ", "#    ", "#####"}},
      {'M', {"#   #", "## ##", "# # #", "#   #", "#   #"}},
      {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #"}},
      {'R', {"#### ", "#   #", "#### ", "#  # ", "#   #"}},
      {'S', {" ####", "#    ", " ### ", "    #", "#### "}},
      {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  "}},
      {'V', {"#   #", "#   #", "#   #", " # # ", "  #  "}},
      {'W', {"#   #", "#   #", "# # #", "## ##", "#   #"}},
  };
  return letters;
}

std::string BannerArt(const std::string& name, int row) {
  std::string art;
  for (char letter : name) {
    auto found = Letters().find(letter);
    // A character without a glyph becomes five blanks, which keeps the later letters in step.
    // Three letters take 17 columns: 15 for the glyphs and 2 for the gaps.
    std::string line = found == Letters().end() ? "     " : found->second[size_t(row)];
    if (!art.empty()) art += ' ';
    // Byte 219 is the full block in the DOS code page 437.
    for (char c : line) art += c == '#' ? char(219) : ' ';
  }
  return art;
}

std::string Spaced(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Blanks are spread too, so "A B" comes out with three blanks between the letters.
    if (!out.empty()) out += ' ';
    out += c;
  }
  return out;
}

}  // namespace

void DrawTitleScreen(Program& program) {
  const ProgramProfile& p = program.profile;
  const ColourScheme& c = program.state.colours;
  Screen& s = program.screen;
  program.Colours(c.normal);
  // Cls fills with the current colours, so the normal ones are set first.
  s.Cls();

  program.Colours(c.highlight);
  // One text for each banner row; the empty first and last leave those rows with the letters
  // alone.
  const std::string ends[5] = {"", p.shortName + " Version " + program.state.version + "        ",
                               Spaced(p.displayName), "for Meal-Master (tm) 8.0x", ""};
  for (int i = 0; i < 5; ++i) {
    s.Locate(4 + i, p.bannerColumn);
    s.Print(BannerArt(p.shortName, i) + (ends[i].empty() ? "" : "   " + ends[i]));
  }

  program.Colours(c.normal);
  auto line = [&](int row, const std::string& text) {
    s.Locate(row, 1);
    s.Print(text);
  };
  line(11, "                    Free utilities for Meal-Master (tm) 8.0x");
  line(13, p.titleLine1);
  line(14, p.titleLine2);
  line(16, "      Keep a copy of your recipe databases before any utility works on them.");
  line(18, p.titleNotice);
  line(20, "      Settings are kept in " + p.settingsFile + " in the folder you start " +
               p.displayName + " from.");
  line(22, "      Press F1 on the screens that follow for help.");

  // Each text line is printed from column 1, leading blanks included, and would wipe out the left
  // borders if the boxes were drawn earlier.
  DrawBox(program, 1, 1, 25, 80, BoxStyle::kDouble);
  program.Colours(c.highlight);
  DrawBox(program, 2, 7, 12, 73, BoxStyle::kDouble);
  program.Colours(c.normal);
}

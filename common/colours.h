#pragma once

struct Program;

struct ColourPair {
  int foreground;
  int background;
};

// The four colour roles, in the order of the eight records of colors.mmf.
struct ColourScheme {
  static constexpr int kBlinkAdd = 16;
  ColourPair normal{7, 0};
  ColourPair spare{7, 0};
  ColourPair highlight{15, 0};
  ColourPair bar{0, 7};
  ColourPair HighlightBlink() const {
    return {highlight.foreground + kBlinkAdd, highlight.background};
  }
};

// The defaults, then the bytes of colors.mmf in the current folder when it holds any; an empty
// colors.mmf is deleted. Records missing from a short file keep their defaults.
void LoadColours(Program& program);

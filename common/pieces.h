#pragma once

#include <string>
#include <vector>

#include "colours.h"

struct Program;

// A line of text in pieces: marked pieces stand out in their own colours, the rest is in the
// Normal colours.
struct Piece {
  std::string text;
  bool marked = false;
};
using Pieces = std::vector<Piece>;

// Writes the pieces one after the other at the cursor, the marked ones in `marked` (the
// Highlight colours unless given), then selects Normal.
void WritePieces(Program& program, const Pieces& pieces);
void WritePieces(Program& program, const Pieces& pieces, const ColourPair& marked);

/*
 * Prints text pieces at the cursor, choosing the colours before each one.
 */
#include "pieces.h"

#include "program.h"

void WritePieces(Program& program, const Pieces& pieces) {
  WritePieces(program, pieces, program.state.colours.highlight);
}

void WritePieces(Program& program, const Pieces& pieces, const ColourPair& marked) {
  for (const Piece& piece : pieces) {
    program.Colours(piece.marked ? marked : program.state.colours.normal);
    program.screen.Print(piece.text);
  }
  // Runs for an empty list too, so Normal is selected either way.
  program.Colours(program.state.colours.normal);
}

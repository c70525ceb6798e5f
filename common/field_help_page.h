#pragma once

#include <string>
#include <vector>

struct Program;

// A piece of a help line; highlighted pieces are written in the Highlight colours.
struct HelpPiece {
  std::string text;
  bool highlighted = false;
};
using HelpLine = std::vector<HelpPiece>;

// The help page of a parameter field: PlainFrame; on the field's row, from the column where its
// label starts on the parameter screen, in the Highlight colours, the prompt, the field's
// current value and ">"; an empty line; the page's lines from column 1; then WaitOrAbort. It
// belongs to the section of the routines the steps share.
void ShowFieldHelpPage(Program& program, int field, const std::string& prompt,
                       const std::vector<HelpLine>& lines);

#pragma once

#include <string>
#include <vector>

#include "pieces.h"

struct Program;

// The help page of a parameter field: PlainFrame; on the field's row, from the column where its
// label starts on the parameter screen, in the Highlight colours, the prompt, the field's
// current value and ">"; an empty line; the page's lines from column 1 (their marked pieces in
// the Highlight colours); then WaitOrAbort. It
// belongs to the section of the routines the steps share.
void ShowFieldHelpPage(Program& program, int field, const std::string& prompt,
                       const std::vector<Pieces>& lines);

#pragma once

#include "dialogue.h"

struct Program;

// The parameter screen: the program's options. Returns kPaths on F5, kStart on ENTER and
// kAbort on ESC.
Choice ParameterScreen(Program& program);

// The cursor to the next or previous field, round from the last to the first and back.
void NextField(Program& program);
void PreviousField(Program& program);

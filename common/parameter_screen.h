#pragma once

struct Program;

// The parameter screen: the program's options. Returns on F5, for the path screen; ENTER runs
// the closing step with processing and ESC the abort.
void ParameterScreen(Program& program);

// The cursor to the next or previous field, round from the last to the first and back.
void NextField(Program& program);
void PreviousField(Program& program);

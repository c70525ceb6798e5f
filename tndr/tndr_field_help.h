#pragma once

struct Program;

// The F1 page of a parameter field (1 to 7): the field's line with its value, then what the
// option does; returns after a key other than ESC.
void TndrFieldHelp(Program& program, int field);

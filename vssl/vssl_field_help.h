#pragma once

struct Program;

// The F1 page of parameter field 1 to 7; ESC at its prompt ends the run as an abort.
void VsslFieldHelp(Program& program, int field);

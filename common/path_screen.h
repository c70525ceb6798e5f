#pragma once

struct Program;

// The database path screen: the output folder and the 90 database folders. Returns when the
// F5 check has passed, for the parameter screen; ESC ends the run through the abort.
void PathScreen(Program& program);

// Row 25: the keys of the path screen, with the window that F3 switches to.
void WritePathKeyLine(Program& program);

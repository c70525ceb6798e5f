#pragma once

#include "dialogue.h"

struct Program;

// The database path screen: the output folder and the 90 database folders. Returns
// kParameters when the F5 check has passed, kAbort on ESC.
Choice PathScreen(Program& program);

// Row 25: the keys of the path screen, with the window that F3 switches to.
void WritePathKeyLine(Program& program);

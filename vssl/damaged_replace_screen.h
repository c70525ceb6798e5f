#pragma once

struct Program;

// The message for a VSSL.REP whose records are out of place, on PlainFrame.
void ShowDamagedReplaceList(Program& program);

#pragma once

struct Program;

// Saves the settings (a failure is passed over), draws PlainFrame, then ends the program on an
// abort or runs the program's processing and summary.
[[noreturn]] void ClosingStep(Program& program);
// ESC: sets AbortFlag and runs the closing step.
[[noreturn]] void Abort(Program& program);

#pragma once

struct Program;

// Saves the settings (a failure is passed over; a dry run saves none) and draws PlainFrame. On an
// abort the run ends here; otherwise the processing follows.
void ClosingStep(Program& program);
// The program's processing and its summary, in the dispatch section.
void RunProcessing(Program& program);
// ESC at a prompt deep inside a screen (a help page): sets AbortFlag, runs the closing step and
// ends the program.
[[noreturn]] void Abort(Program& program);

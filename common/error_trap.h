#pragma once

#include <string>

struct Program;

// Fills the ErrorMessageTable from the built-in list; the list must end with its end marker,
// or the program stops at once.
void LoadErrorMessages(Program& program);
// The text of a code; empty for a code without one (also above 76).
const std::string& ErrorText(const Program& program, int code);
// The error report: PlainFrame, the code and section, the quoted message, and below it the file
// the failing operation worked on, when one is known.
void ReportError(Program& program, int code, const std::string& file = {});
// A damaged settings file at start-up: delete it, say so, wait for a key.
void RecoverSettings(Program& program);
// A number as the report prints it: a blank in front (where a minus would stand) and after.
std::string PlainNumber(long long n);

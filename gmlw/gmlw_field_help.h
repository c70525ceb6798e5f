#pragma once

struct Program;

// The help page of parameter field 1 to 6: the field's prompt line with its value in the
// Highlight colours on the field's own row, the page's text below, then WaitOrAbort.
void GmlwFieldHelp(Program& program, int field);

#pragma once

struct Program;

// The duplicate finder's processing after the closing step: the work file when either main
// option asks for it, the duplicate search, the titles list, the summary, and the sorted work
// file removed.
void GmlwProcess(Program& program);

#pragma once

struct Program;

// F1 on the path screen: the page about paths and the screen's keys, then WaitOrAbort.
void PathHelpPage(Program& program);

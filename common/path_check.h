#pragma once

struct Program;

// The F5 check of the path screen: the output folder, then every database entry (an empty slot
// 1 becomes ".\"), each validated without messages. True when all pass, with the cursor's
// window as it was. On a failure ValidationFailed is set and the cursor stands on the failing
// entry: the output window, or the database window at the slot's page and row.
bool CheckEveryPath(Program& program);

enum class PathCheck { kPassed, kFailed, kInUse };

// The same check for a run without a screen, on the paths as the path screen leaves them when
// the cursor leaves a field (a hand-written path without its closing separator gets one): a
// failing entry is reported, with the messages the path screen shows behind it, as the run's
// failure. kInUse when it failed because another program works on the folder.
PathCheck CheckPathsWithoutScreen(Program& program);

// Before the processing, for a program that rewrites: every folder whose index will be
// rewritten must let it be (the options may have changed since the path check). One that does
// not is error 70, naming it, before anything has changed; a folder that cannot be reached is
// left to the pass that reaches it.
void RefuseUnwritableIndexes(Program& program);

#pragma once

struct Program;

// The F5 check of the path screen: the output folder, then every database entry (an empty slot
// 1 becomes ".\"), each validated without messages. True when all pass, with the cursor's
// window as it was. On a failure ValidationFailed is set and the cursor stands on the failing
// entry: the output window, or the database window at the slot's page and row.
bool CheckEveryPath(Program& program);

// The same check for a run without a screen: a failing entry is reported, with the messages
// the path screen shows behind it, as the run's failure. True when all pass.
bool CheckPathsWithoutScreen(Program& program);

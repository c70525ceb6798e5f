#pragma once

struct Program;

// After the settings are saved: the zap run and the no-category list as the options ask, then
// the summary.
void VsslProcess(Program& program);

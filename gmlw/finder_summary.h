#pragma once

struct Program;
struct FinderOptions;
struct DuplicateCounts;

// The closing summary of the steps the options ran.
void FinderSummary(Program& program, const FinderOptions& options, const DuplicateCounts& counts);

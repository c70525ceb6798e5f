#pragma once

struct Program;
struct GmlwOptions;
struct DuplicateCounts;

// The closing summary of the steps the options ran.
void GmlwSummary(Program& program, const GmlwOptions& options, const DuplicateCounts& counts);

#pragma once

struct Program;
struct SorterOptions;

// The closing summary: where the titles list went, and that the databases were sorted.
void SorterSummary(Program& program, const SorterOptions& options);

#pragma once

struct Program;
struct TndrOptions;

// The closing summary: where the titles list went, and that the databases were sorted.
void TndrSummary(Program& program, const TndrOptions& options);

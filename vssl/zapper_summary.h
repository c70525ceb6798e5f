#pragma once

#include <string>

#include "zap_run.h"

struct Program;

// The closing summary: where the lists went and what share of the recipes was zapped.
void ZapperSummary(Program& program, const ZapperTotals& totals);
// A report's name as the summary shows it: bare when the output folder is the current folder,
// else the output folder in capitals before it.
std::string ShownFileName(const Program& program, const std::string& fileName);

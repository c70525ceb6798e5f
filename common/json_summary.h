#pragma once

#include <string>

#include "run_figures.h"

struct Program;

// The summary as one JSON object on one line, for a script: the program and its version, a
// restore or a dry run marked as one, each database folder with its figures and its path on the
// host, the totals, and the reports with the names the text summary gives them and their paths on
// the host. Texts of the DOS code page are written as their characters; the line is ASCII.
std::string SummaryJson(Program& program, const RunFigures& figures);

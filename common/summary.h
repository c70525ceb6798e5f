#pragma once

#include <functional>
#include <string>
#include <vector>

#include "run_figures.h"

struct Program;

// The name the summary gives an output file: bare when the OutputPath is the current folder
// (it begins with ".\"), else the OutputPath in upper case in front of it.
std::string SummaryFileName(const Program& program, const std::string& fileName);

// What goes into the figures of a run, asked for only when they are shown.
using FiguresOfRun = std::function<void(RunFigures& figures)>;

// The last line of a dry run's summary.
constexpr const char* kDryRunLine =
    "This was a dry run: no index was rewritten, and no database was changed.";

// The closing summary: PlainFrame, then the lines one under the other from row 4, and after a
// dry run an empty line and kDryRunLine. A terminal without a screen is given the lines that are
// not empty, or, where the command line asks for it, the figures as one JSON object instead.
void ShowSummary(Program& program, std::vector<std::string> lines, const FiguresOfRun& figures);

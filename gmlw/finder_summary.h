#pragma once

#include <string>

struct Program;
struct FinderOptions;
struct DuplicateCounts;

// The name the summary gives an output file: bare when the OutputPath is the current folder,
// else the OutputPath in upper case in front of it.
std::string SummaryFileName(const std::string& outputPath, const std::string& fileName);

// PlainFrame and the closing summary of the steps the options ran.
void ShowFinderSummary(Program& program, const FinderOptions& options,
                       const DuplicateCounts& counts);

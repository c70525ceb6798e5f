#pragma once

#include <string>
#include <vector>

struct Program;

// The name the summary gives an output file: bare when the OutputPath is the current folder
// (it begins with ".\"), else the OutputPath in upper case in front of it.
std::string SummaryFileName(const Program& program, const std::string& fileName);

// The closing summary: PlainFrame, then the lines one under the other from row 4. A terminal
// without a screen is given the lines that are not empty.
void ShowSummary(Program& program, const std::vector<std::string>& lines);

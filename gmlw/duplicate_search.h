#pragma once

struct Program;
struct FinderOptions;

// What the search counted, for the closing summary.
struct DuplicateCounts {
  long long titlesRead = 0;
  long long duplicatesFound = 0;
};

// Walks TMP001.SRT once, gathers runs of lines that match the first line of their run into
// groups and writes DUPES.TXT in the OutputPath, with the search's progress screen.
// workFileTitleCount is the denominator of the percentages shown.
DuplicateCounts SearchDuplicates(Program& program, const FinderOptions& options,
                                 long long workFileTitleCount);

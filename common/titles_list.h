#pragma once

#include <string>
#include <vector>

struct Program;
class SortedLines;
class WorkerPool;

// The sorted titles list TITLES.TXT in the OutputPath, written from the sorted work-file lines:
// linesBefore first (the duplicate finder's option lines), then the heading, then one list line
// per work-file line, made on the pool, with the titles-list progress panel. workFileTitleCount
// is the percentage's denominator. The lines are reached first, so where they cannot be read an
// old TITLES.TXT is left as it was. The list is written in large blocks around the page cache
// where the file system allows it.
void WriteTitlesList(Program& program, const std::vector<std::string>& linesBefore,
                     long long workFileTitleCount, SortedLines& lines, WorkerPool& pool);

#pragma once

#include <string>
#include <vector>

struct Program;
class TextBlocks;
class WorkerPool;

// The sorted titles list TITLES.TXT in the OutputPath, written from TMP001.SRT (which must be
// sorted already): linesBefore first (the duplicate finder's option lines), then the heading,
// then one list line per work-file line, with the titles-list progress panel. workFileTitleCount
// is the percentage's denominator.
void WriteTitlesList(Program& program, const std::vector<std::string>& linesBefore,
                     long long workFileTitleCount);

// The same list with its list lines made already, in sorted order, by `lines`. The list is
// written in large blocks on the pool, around the page cache where the file system allows it.
void WriteTitlesList(Program& program, const std::vector<std::string>& linesBefore,
                     long long workFileTitleCount, TextBlocks& lines, WorkerPool& pool);

#pragma once

#include <map>
#include <string>

struct Program;
class WorkerPool;

// What the runs hand to the closing summary.
struct VsslTotals {
  long long zappedCount = 0;  // recipes whose categories changed
  long long recipesRead = 0;  // recipes the zap run read
  // Unknown categories left as they were because no one could be asked (a run without a
  // screen): each time the picker would have opened.
  long long categoriesLeft = 0;
  // The recipes zapped in each folder, by its path text.
  std::map<std::string, long long> zappedByFolder;
};

// The category zap run over every configured folder: each recipe repaired by the category
// rules (the picker may ask), each index rewritten through INDEX.NEW with the old one kept as
// INDEX.BAK, every changed recipe reported in CAT.TXT. The parallel work runs on the pool.
void ZapRun(Program& program, VsslTotals& totals, WorkerPool& pool);

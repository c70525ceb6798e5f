#pragma once

#include "clean_title.h"
#include "sort_work_file.h"

struct Program;

// Re-orders one folder's INDEX.MME by the cleaned titles of its recipes: the sorted work file
// names the old record of each new position, every record keeps all its bytes but the title,
// which becomes the cleaned one. The new index is checked to hold every old recipe exactly once
// before it takes the old one's place; the old index is kept as INDEX.BAK.
void RewriteIndex(Program& program, const SortTarget& target, const TitleCleanOptions& options);

#pragma once

#include "no_category_list.h"
#include "zap_run.h"

struct Program;
struct VsslOptions;

// The closing summary: where the lists went and what share of the recipes was zapped. A run
// without a screen also says how many categories no one could be asked about.
void VsslSummary(Program& program, const VsslOptions& options, const VsslTotals& totals,
                 const NoCategoryCounts& listed);

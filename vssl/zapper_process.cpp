#include "zapper_process.h"

#include "no_category_list.h"
#include "program.h"
#include "zap_run.h"
#include "zapper_options.h"
#include "zapper_summary.h"

void ZapperProcess(Program& program) {
  ZapperTotals totals;
  if (OptionIsYes(program, zapper_option::kZapCategories)) ZapRun(program, totals);
  // After the zap run, so it sees the indexes that run has just replaced.
  if (OptionIsYes(program, zapper_option::kListNoCategory)) NoCategoryList(program);
  ZapperSummary(program, totals);
}

#include "zapper_process.h"

#include "no_category_list.h"
#include "program.h"
#include "system_info.h"
#include "worker_pool.h"
#include "zap_run.h"
#include "zapper_options.h"
#include "zapper_summary.h"

void ZapperProcess(Program& program) {
  const ZapperOptions options = ReadZapperOptions(program.state);
  ZapperTotals totals;
  // The run's one set of threads.
  WorkerPool pool(UsableCores());
  if (options.zapCategories) ZapRun(program, totals, pool);
  // After the zap run, so it sees the indexes that run has just replaced.
  NoCategoryCounts listed;
  if (options.listNoCategory) listed = NoCategoryList(program);
  ZapperSummary(program, options, totals, listed);
}

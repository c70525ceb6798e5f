#include "vssl_process.h"

#include "no_category_list.h"
#include "program.h"
#include "system_info.h"
#include "worker_pool.h"
#include "zap_run.h"
#include "vssl_options.h"
#include "vssl_summary.h"

void VsslProcess(Program& program) {
  const VsslOptions options = ReadVsslOptions(program.state);
  VsslTotals totals;
  // The run's one set of threads.
  WorkerPool pool(UsableCores());
  if (options.zapCategories) ZapRun(program, totals, pool);
  // After the zap run, so it sees the indexes that run has just replaced.
  NoCategoryCounts listed;
  if (options.listNoCategory) listed = NoCategoryList(program);
  VsslSummary(program, options, totals, listed);
}

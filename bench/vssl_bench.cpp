// Times the category zapper's whole run over the databases made by make_databases (start, keys,
// the zap run with its report and the index swaps, summary) against a flushed copy of each index
// (`dd bs=4M conv=fsync`: every byte read and written durably) in the same run, with the options
// make_databases wrote, over its default layout: ten folders, as users keep their recipes. It
// differs from a run as a user makes one, in a real terminal after seconds on the screens: the
// program runs on a scripted terminal, and each run's indexes are put back afterwards, so every
// run reads the same old indexes.
// Every category of the collection is on its table, so no picker opens. Each run is a child
// process, so its time and peak memory are its own; the two sides run in pairs, after a pause
// and back to back (paired_runs.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host_file_system.h"
#include "keys.h"
#include "collection.h"
#include "paired_runs.h"
#include "rewrite_run.h"
#include "recipe_files.h"
#include "run_program.h"
#include "scripted_terminal.h"
#include "system_info.h"
#include "vssl_profile.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const bench::BenchRun run = bench::ReadBenchRun(argc, argv, "vssl_bench", "VSSL.PRM");
  if (run.status != 0) return run.status;
  const fs::path& root = run.root;
  const int runs = run.runs;
  const bench::Collection& collection = run.collection;
  const std::vector<std::string>& folders = collection.folders;

  auto reference = [&] {
    bench::Measure total;
    for (const std::string& f : folders) {
      bench::Measure c = bench::Command(
          {"dd", "if=" + (bench::HostFolder(root, f) / "INDEX.MME").string(),
           "of=" + (root / "COPY.MME").string(), "bs=4M", "conv=fsync", "status=none"},
          false);
      total.seconds += c.seconds;
      total.peakKiB = std::max(total.peakKiB, c.peakKiB);
      total.peakAnonKiB = std::max(total.peakAnonKiB, c.peakAnonKiB);
      if (c.status != 0) total.status = 1;
      fs::remove(root / "COPY.MME");
    }
    return total;
  };
  auto zapper = [&] { return bench::RewriteRun(VsslProfile(), root, folders); };

  std::printf("vssl_bench: %ju recipes in %zu index(es), %.0f MB; %d usable cores; %d runs\n",
              collection.recipes, folders.size(), double(collection.indexBytes) / 1e6,
              UsableCores(), runs);
  reference();
  zapper();  // warm-up of both
  bench::PairedResult result = bench::RunPairs(runs, zapper, reference);
  bench::PrintPairs(result, "vssl", "dd conv=fsync");
  return 0;
}

// Times the title sorter's whole rewrite of the databases made by make_databases (start, keys,
// work file, sort, rewrite, swap, summary) against a reference run in the same process: the
// `LC_ALL=C sort` of one work file of every database's lines plus a flushed copy of each index
// (`dd bs=4M conv=fsync`), over make_databases' default layout: ten folders, as users keep
// their recipes. Each run is a child process, so its time and peak memory are its own; the two
// sides run in pairs, after a pause and back to back (paired_runs.h). Limit the cores with
// `taskset -c 0,1 tndr_bench FOLDER`. It differs from a run as a user makes one, in a real
// terminal after seconds on the screens: the program runs on a scripted terminal, and each
// run's indexes are put back afterwards, so every run reads the same old indexes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "clean_title.h"
#include "host_file_system.h"
#include "collection.h"
#include "paired_runs.h"
#include "rewrite_run.h"
#include "recipe_files.h"
#include "run_program.h"
#include "scripted_terminal.h"
#include "sort_work_line.h"
#include "run_state.h"
#include "tndr_options.h"
#include "system_info.h"
#include "tndr_profile.h"

namespace fs = std::filesystem;

namespace {

// The options of the timed runs: sorting with three clean-up rules, so the cleaning is paid.
const std::vector<std::string> kOptions = {"N", "Y", "Y", "N", "Y", "Y", std::string(15, ' ')};

// The work file the sorter writes for one database, made here by the same rules.
void WriteEquivalentWorkFile(const fs::path& root, const std::string& folder, const fs::path& out) {
  HostFileSystem files(root.string());
  IndexFile index(files, folder);
  RunState state;
  state.optionValues = kOptions;
  TitleCleanOptions clean = ReadTndrOptions(state).clean;
  std::ofstream work(out, std::ios::binary | std::ios::trunc);
  IndexRecord record;
  std::string line;
  for (std::uint64_t r = 2; r <= index.RecordCount(); ++r) {
    index.Read(r, record);
    line.clear();
    AppendSortWorkLine(line, CleanTitle(record.RecipeTitle(), clean), r);
    line += "\r\n";
    work.write(line.data(), std::streamsize(line.size()));
  }
}

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sorter's rewrite held against the reference sort of the same lines: record k of the new
// index is the old record that line k - 1 of the sorted work file names, whole but for its
// title, which is the line's. Says on standard error where it is not, and returns false.
bool MatchesReferenceSort(const fs::path& root, const std::vector<std::string>& folders,
                          const std::vector<fs::path>& workFiles) {
  for (size_t i = 0; i < folders.size(); ++i) {
    const fs::path sorted = root / "REF.SRT";
    bench::Command({"sort", "-o", sorted.string(), workFiles[i].string()}, true);
    const std::string now = FileText(bench::HostFolder(root, folders[i]) / "INDEX.MME");
    const std::string old = FileText(bench::HostFolder(root, folders[i]) / "INDEX.BAK");
    std::ifstream lines(sorted, std::ios::binary);
    size_t k = 2;
    for (std::string line; std::getline(lines, line); ++k) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::optional<std::uint64_t> from = SortLineRecordNumber(line);
      IndexRecord want, got;
      if (from && *from >= 2 && *from * kIndexRecordSize <= old.size() &&
          k * kIndexRecordSize <= now.size()) {
        std::memcpy(want.bytes.data(), old.data() + (*from - 1) * kIndexRecordSize,
                    kIndexRecordSize);
        want.SetTitle(line.substr(60, 60));
        std::memcpy(got.bytes.data(), now.data() + (k - 1) * kIndexRecordSize, kIndexRecordSize);
      }
      if (!from || want.bytes != got.bytes) {
        std::fprintf(stderr, "tndr_bench: %s record %zu is not what the reference sort gives\n",
                     folders[i].c_str(), k);
        return false;
      }
    }
    if (k * kIndexRecordSize != now.size() + kIndexRecordSize) {
      std::fprintf(stderr, "tndr_bench: %s has %zu records, the reference sort %zu\n",
                   folders[i].c_str(), now.size() / kIndexRecordSize, k - 1);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::BenchRun run = bench::ReadBenchRun(argc, argv, "tndr_bench", "TNDR.PRM");
  if (run.status != 0) return run.status;
  const fs::path& root = run.root;
  const int runs = run.runs;
  const bench::Collection& collection = run.collection;
  const std::vector<std::string>& folders = collection.folders;
  std::vector<std::string> settings = collection.settings;
  for (size_t i = 0; i < kOptions.size(); ++i) settings[i] = kOptions[i];
  bench::WriteLines(root / "TNDR.PRM", settings);

  std::vector<fs::path> workFiles;
  const fs::path allLines = root / "REF.TXT";
  {
    std::ofstream all(allLines, std::ios::binary | std::ios::trunc);
    for (size_t i = 0; i < folders.size(); ++i) {
      workFiles.push_back(root / ("REF" + std::to_string(i) + ".TXT"));
      WriteEquivalentWorkFile(root, folders[i], workFiles.back());
      all << std::ifstream(workFiles.back(), std::ios::binary).rdbuf();
    }
  }

  auto reference = [&] {
    bench::Measure total =
        bench::Command({"sort", "-o", (root / "REF.SRT").string(), allLines.string()}, true);
    for (size_t i = 0; i < folders.size(); ++i) {
      bench::Measure c = bench::Command(
          {"dd", "if=" + (bench::HostFolder(root, folders[i]) / "INDEX.MME").string(),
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
  auto sorter = [&] { return bench::RewriteRun(TndrProfile(), root, folders); };

  std::printf("tndr_bench: %ju recipes in %zu index(es), %.0f MB; %d usable cores; %d runs\n",
              collection.recipes, folders.size(), double(collection.indexBytes) / 1e6,
              UsableCores(), runs);
  reference();
  // The warm-up of both, in which the order is checked too.
  bool matches = false;
  bench::RewriteRun(TndrProfile(), root, folders,
                    [&] { matches = MatchesReferenceSort(root, folders, workFiles); });
  if (!matches) return 1;
  std::printf("the new indexes hold the recipes as the reference sort orders them\n");
  bench::PairedResult result = bench::RunPairs(runs, sorter, reference);
  bench::PrintPairs(result, "tndr", "sort + dd conv=fsync");
  for (const fs::path& w : workFiles) fs::remove(w);
  fs::remove(allLines);
  fs::remove(root / "REF.SRT");
  return 0;
}

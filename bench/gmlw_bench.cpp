// Times the whole processing of gmlw (start, keys, gathering, sort, duplicate search, report,
// summary) on databases made by make_databases, against `LC_ALL=C sort` of an equivalent work
// file in the same run, and reports both peak memories. Each run is a child process, so its
// time and peak memory are its own. Limit the cores with `taskset -c 0,1 gmlw_bench ...`.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "comparison_key.h"
#include "gmlw_profile.h"
#include "host_file_system.h"
#include "collection.h"
#include "paired_runs.h"
#include "recipe_files.h"
#include "run_program.h"
#include "scripted_terminal.h"
#include "system_info.h"
#include "work_file_line.h"

namespace fs = std::filesystem;

namespace {

// The work file gmlw writes, made here by the same rules, for the reference sort.
void WriteEquivalentWorkFile(const fs::path& folder, const std::vector<std::string>& settings,
                             const fs::path& out) {
  HostFileSystem files(folder.string());
  KeyFilter filter{settings[2] == "Y", settings[3] == "Y"};
  bool includeFlagged = settings[5] == "Y";
  std::ofstream work(out, std::ios::binary | std::ios::trunc);
  for (size_t slot = 7; slot < settings.size() && slot < 97; ++slot) {
    const std::string& path = settings[slot];
    if (!IsProcessedEntry(path)) continue;
    IndexFile index(files, path);
    IndexRecord record;
    for (std::uint64_t k = 2; k <= index.RecordCount(); ++k) {
      index.Read(k, record);
      if (record.IsFlaggedForDeletion() && !includeFlagged) continue;
      work << ListWorkLine(ComparisonKey(record.RecipeTitle(), filter), record.RecipeTitle(),
                           RecipeNumber(k), path)
           << "\r\n";
    }
  }
}

int Usage() {
  std::fprintf(stderr,
               "usage: gmlw_bench FOLDER [--runs R] [--options YNNNNN] [--sort-memory 256M]\n"
               "  FOLDER: made by make_databases; the six options are written to its GMLW.PRM\n"
               "  (default NYNNNN: the duplicate search alone, as a new settings file has it);\n"
               "  --sort-memory is handed to the reference sort as -S. BENCH_PAUSE: the pause\n"
               "  in seconds before each timed run (3).\n"
               "  The layout users have is many folders: `make_databases FOLDER --recipes\n"
               "  1000000 --folders 10` makes the one the timing in a real terminal uses (10\n"
               "  folders of 100,000 recipes). Unlike that timing, gmlw runs here in-process on\n"
               "  a scripted terminal, so the terminal's drawing is not in its figure.\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  fs::path folder = fs::absolute(argv[1]);
  int runs = 5;
  std::string options = "NYNNNN", sortMemory;
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--runs")
      runs = std::max(1, std::atoi(argv[i + 1]));
    else if (option == "--options" && std::strlen(argv[i + 1]) == 6)
      options = argv[i + 1];
    else if (option == "--sort-memory")
      sortMemory = argv[i + 1];
    else
      return Usage();
  }
  if (argc % 2 != 0) return Usage();
  std::vector<std::string> settings = bench::ReadLines(folder / "GMLW.PRM");
  if (settings.size() < 97) {
    std::fprintf(stderr, "gmlw_bench: %s holds no GMLW.PRM; run make_databases first\n",
                 folder.c_str());
    return 1;
  }
  for (size_t i = 0; i < 6; ++i) settings[i] = options.substr(i, 1);
  bench::WriteLines(folder / "GMLW.PRM", settings);

  fs::path scratch = folder / "sort-reference";
  fs::create_directories(scratch);
  fs::path workFile = scratch / "WORK.TXT", sorted = scratch / "WORK.SRT";
  WriteEquivalentWorkFile(folder, settings, workFile);

  auto gemlow = [&] {
    if (::chdir(folder.c_str()) != 0) return 3;
    HostFileSystem files(".");
    ScriptedTerminal terminal;
    // Title screen, path screen (F5 checks the folders), parameter screen (ENTER starts).
    terminal.Type("x").Extended(63).Key("\r");
    int status = RunProgram(GmlwProfile(), terminal, files);
    if (status != 0) return status;
    // The summary, to see the run did its work.
    const TextFrame& frame = terminal.LastFrame();
    if (std::getenv("GMLW_BENCH_SUMMARY")) {
      for (int row = 4; row <= 12; ++row) {
        std::string text;
        for (const TextCell& cell : frame[size_t(row - 1)]) text += char(cell.byte);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        std::fprintf(stderr, "  | %s\n", text.c_str());
      }
    }
    return fs::exists("TMP001.SRT") || fs::exists("TMP001.TXT") ? 4 : 0;
  };
  auto sortReference = [&] {
    ::setenv("LC_ALL", "C", 1);
    if (sortMemory.empty())
      ::execlp("sort", "sort", "-o", sorted.c_str(), workFile.c_str(), (char*)nullptr);
    else
      ::execlp("sort", "sort", "-S", sortMemory.c_str(), "-o", sorted.c_str(), workFile.c_str(),
               (char*)nullptr);
    return 127;
  };

  std::printf("gmlw_bench: %s, options %s, %d cores usable, %d runs each\n", folder.c_str(),
              options.c_str(), UsableCores(), runs);
  // Warm the page cache and show the summary once.
  ::setenv("GMLW_BENCH_SUMMARY", "1", 1);
  bench::Measure first = bench::InChild(gemlow);
  ::unsetenv("GMLW_BENCH_SUMMARY");
  if (first.status != 0 || bench::InChild(sortReference).status != 0) {
    std::fprintf(stderr, "gmlw_bench: a warm-up run failed (gmlw status %d)\n", first.status);
    return 1;
  }
  bench::PairedResult result = bench::RunPairs(
      runs, [&] { return bench::InChild(gemlow); }, [&] { return bench::InChild(sortReference); });
  bench::PrintPairs(result, "gmlw", sortMemory.empty() ? "LC_ALL=C sort" : "LC_ALL=C sort -S");
  fs::remove_all(scratch);
  return 0;
}

// Times the built-in line sort against `LC_ALL=C sort` on the same work file, each as a whole
// process (started afresh for every run, so both pay for reading and writing the files), and
// prints the medians, their ratio and the peak memory of each. The built-in sort takes the lines
// as the programs hand them over (entries of lines it finds again in the file, seen in place)
// and writes them out in order (within the budget as one run; beyond it through spilled runs and
// their merge).
//   sort_bench --input=FILE [--budget_mib=256] [--sort_memory=256M] [benchmark flags]
// Run it under `taskset` to limit both to the same cores.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "host_file_system.h"
#include "line_sort.h"
#include "system_info.h"
#include "worker_pool.h"

// Runs both sorts as child processes over one input and compares their output, time and memory. A
// warm-up run of each leaves two files that are compared byte for byte; then the benchmark library
// repeats the runs through Measure, and MedianReporter picks up the medians main prints.
// Command-line values reach the run functions through the global settings, because the library
// calls them without arguments of their own, so settings must be filled before the first run. A
// sort that fails ends the whole program.
extern char** environ;

namespace {

struct Settings {
  std::string input;
  std::string folder;  // the input's folder; both outputs go there
  std::string name;    // the input's name in it
  size_t budgetMiB = 256;
  std::string sortMemory;  // passed to sort as -S when given
};

Settings settings;

struct Outcome {
  double seconds;
  double peakMiB;
};

// The lines of a text file seen in place, each ended by CR LF.
class FileLines : public LineSource {
 public:
  explicit FileLines(const char* text, size_t size) : text_(text) {
    for (size_t at = 0; at < size;) {
      const char* end = static_cast<const char*>(std::memchr(text + at, '\n', size - at));
      size_t next = end ? size_t(end - text) + 1 : size;
      starts_.push_back(at);
      lengths_.push_back(std::uint32_t(next - at - (end ? 2 : 0)));
      maxLine_ = std::max<size_t>(maxLine_, lengths_.back());
      at = next;
    }
  }
  size_t Count() const { return starts_.size(); }
  size_t MaxLine() const override { return maxLine_; }
  std::string_view Line(std::uint32_t place, char*) const override {
    return {text_ + starts_[place], lengths_[place]};
  }

 private:
  const char* text_;
  std::vector<size_t> starts_;
  std::vector<std::uint32_t> lengths_;
  size_t maxLine_ = 1;
};

// wait4 reports the usage of this one child, so the peaks of earlier runs do not mix in. The time
// covers start, work and exit of the process.
Outcome Finish(pid_t child, std::chrono::steady_clock::time_point start) {
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::cerr << "sort_bench: a sort failed\n";
    std::exit(1);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Linux gives ru_maxrss in KiB, hence the division to MiB.
  return {seconds, double(usage.ru_maxrss) / 1024};
}

std::string OutputPath(const char* name) {
  return settings.folder + "/" + name;
}

Outcome RunBuiltIn() {
  std::remove(OutputPath("BUILTIN.SRT").c_str());
  auto start = std::chrono::steady_clock::now();
  pid_t child = ::fork();
  if (child == 0) {
    int status = 0;
    try {
      HostFileSystem files(settings.folder);
      std::unique_ptr<FileHandle> input = files.Open(settings.name, OpenMode::kRead);
      std::uint64_t length = input->Length();
      std::unique_ptr<FileView> view = input->View(length);
      FileLines lines(view ? reinterpret_cast<const char*>(view->Data()) : "", size_t(length));
      WorkerPool pool(UsableCores());
      LineSort sort(files, pool, lines, lines.Count(), settings.budgetMiB << 20, "BUILTIN.SRT");
      std::vector<SortEntry> entries;
      for (size_t i = 0; i < lines.Count(); ++i) {
        std::string_view line = lines.Line(std::uint32_t(i), nullptr);
        entries.push_back(SortEntryOf(line.data(), line.size(), std::uint32_t(i)));
      }
      sort.Add(entries.data(), entries.size());
      sort.Finish(SortedInto::kOutput);
    } catch (const TrappedError& error) {
      std::fprintf(stderr, "sort_bench: built-in sort failed with code %d\n", error.code);
      status = 1;
    }
    std::fflush(nullptr);
    ::_exit(status);
  }
  return Finish(child, start);
}

Outcome RunSystemSort() {
  std::string output = OutputPath("SYSTEM.SRT");
  std::remove(output.c_str());
  std::vector<std::string> args = {"sort", settings.input, "-o", output};
  if (!settings.sortMemory.empty()) args.insert(args.begin() + 1, {"-S", settings.sortMemory});
  // args must be complete by now: inserting later could move the strings and leave these pointers
  // dangling. The same holds for env and envp below.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // Sorting by bytes needs the C locale, so inherited LC_ and LANG variables are left out,
  // LANGUAGE among them by its prefix, and LC_ALL=C is set instead. The rest of the environment is
  // passed on, including PATH.
  std::vector<std::string> env = {"LC_ALL=C"};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "LC_", 3) != 0 && std::strncmp(*e, "LANG", 4) != 0) env.push_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t child;
  if (::posix_spawnp(&child, "sort", nullptr, nullptr, argv.data(), envp.data()) != 0) {
    std::perror("sort_bench: sort");
    std::exit(1);
  }
  return Finish(child, start);
}

// Hands the library the child's own wall time in place of the time the loop took, which would
// include removing the old output and preparing arguments. It works only for benchmarks registered
// with UseManualTime.
void Measure(benchmark::State& state, Outcome (*run)()) {
  for (auto _ : state) {
    Outcome outcome = run();
    state.SetIterationTime(outcome.seconds);
    state.counters["peak_MiB"] = outcome.peakMiB;
  }
}

// Keeps the medians of the repetitions.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  MedianReporter() : ConsoleReporter(OO_Tabular) {}
  // Prints as usual, then keeps the median rows by plain benchmark name. The library forms medians
  // from two or more repetitions, so --benchmark_repetitions has to ask for them; otherwise the
  // maps stay empty and main's lookups give 0.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      std::string name = run.run_name.function_name;
      seconds[name] = run.GetAdjustedRealTime() / 1e3;  // reported in milliseconds
      auto peak = run.counters.find("peak_MiB");
      if (peak != run.counters.end()) peakMiB[name] = peak->second.value;
    }
  }
  std::map<std::string, double> seconds, peakMiB;
};

// The end iterator for the second file matters: with it, files of different length compare as
// different.
bool SameBytes(const std::string& a, const std::string& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  // Takes out this program's own flags and leaves the others, with argv[0] in front, for the
  // benchmark library.
  for (int i = 0; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--input=", 0) == 0)
      settings.input = arg.substr(8);
    else if (arg.rfind("--budget_mib=", 0) == 0)
      settings.budgetMiB = std::stoul(arg.substr(13));
    else if (arg.rfind("--sort_memory=", 0) == 0)
      settings.sortMemory = arg.substr(14);
    else
      rest.push_back(argv[i]);
  }
  if (settings.input.empty()) {
    std::cerr << "usage: sort_bench --input=FILE [--budget_mib=N] [--sort_memory=SIZE]\n";
    return 2;
  }
  // "/tmp/w.txt" splits into "/tmp" and "w.txt"; a bare name belongs to the folder ".".
  size_t slash = settings.input.find_last_of('/');
  settings.folder = slash == std::string::npos ? "." : settings.input.substr(0, slash);
  settings.name = settings.input.substr(slash == std::string::npos ? 0 : slash + 1);

  // Warm-up, and a check that both sorts give the same bytes.
  RunBuiltIn();
  RunSystemSort();
  // Compared now because the timed runs replace both files. The result is held until the end,
  // where it sets the exit status.
  bool same = SameBytes(OutputPath("BUILTIN.SRT"), OutputPath("SYSTEM.SRT"));

  // One iteration per repetition makes each sample one process run. The names must match the ones
  // looked up in the reporter below, and the millisecond unit must match its division by 1e3.
  benchmark::RegisterBenchmark("BuiltInSort", Measure, RunBuiltIn)
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SystemSort", Measure, RunSystemSort)
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  int restCount = int(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::remove(OutputPath("BUILTIN.SRT").c_str());
  std::remove(OutputPath("SYSTEM.SRT").c_str());

  double builtIn = reporter.seconds["BuiltInSort"], system = reporter.seconds["SystemSort"];
  std::printf("\ninput %s, %d usable cores, budget %zu MiB%s%s\n", settings.input.c_str(),
              UsableCores(), settings.budgetMiB, settings.sortMemory.empty() ? "" : ", sort -S ",
              settings.sortMemory.c_str());
  std::printf("same output bytes:        %s\n", same ? "yes" : "NO");
  std::printf("built-in sort (median):   %.3f s, peak %.0f MiB\n", builtIn,
              reporter.peakMiB["BuiltInSort"]);
  std::printf("LC_ALL=C sort (median):   %.3f s, peak %.0f MiB\n", system,
              reporter.peakMiB["SystemSort"]);
  // A missing median for the reference leaves system at 0, and the ratio is then printed as 0.
  std::printf("ratio built-in / sort:    %.3f\n", system > 0 ? builtIn / system : 0.0);
  return same ? 0 : 1;
}

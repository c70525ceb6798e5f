// Times the title sorter's whole rewrite of the databases made by make_databases (start, keys,
// work file, sort, rewrite, swap, summary) against a reference run in the same process: the
// `LC_ALL=C sort` of an equivalent work file plus a flushed copy of each index
// (`dd bs=1M conv=fsync`). Each run is a child process, so its time and peak memory are its own.
// Limit the cores with `taskset -c 0,1 tndr_bench FOLDER`.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "clean_title.h"
#include "host_file_system.h"
#include "recipe_files.h"
#include "run_program.h"
#include "scripted_terminal.h"
#include "sort_work_line.h"
#include "run_state.h"
#include "sorter_options.h"
#include "system_info.h"
#include "tndr_profile.h"

namespace fs = std::filesystem;

namespace {

struct Measure {
  double seconds = 0;
  long peakKiB = 0;      // the whole resident set, mapped file pages included
  long peakAnonKiB = 0;  // the program's own memory, sampled while it runs
  int status = 0;
};

// The program's own memory (not the file pages it has mapped) as /proc shows it now.
long AnonymousKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("RssAnon:", 0) == 0) return std::atol(line.c_str() + 8);
  return 0;
}

template <class Child>
Measure InChild(Child child) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (pid == 0) ::_exit(child());
  int status = 0;
  struct rusage usage {};
  long anon = 0;
  while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
    anon = std::max(anon, AnonymousKiB(pid));
    ::usleep(2000);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {seconds, usage.ru_maxrss, anon, WIFEXITED(status) ? WEXITSTATUS(status) : 128};
}

Measure Command(const std::vector<std::string>& argv, bool cLocale) {
  return InChild([&] {
    if (cLocale) ::setenv("LC_ALL", "C", 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    return 127;
  });
}

std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The options of the timed runs: sorting with three clean-up rules, so the cleaning is paid.
const std::vector<std::string> kOptions = {"N", "Y", "Y", "N", "Y", "Y", std::string(15, ' ')};

// The work file the sorter writes for one database, made here by the same rules.
void WriteEquivalentWorkFile(const fs::path& root, const std::string& folder, const fs::path& out) {
  HostFileSystem files(root.string());
  IndexFile index(files, folder);
  RunState state;
  state.optionValues = kOptions;
  TitleCleanOptions clean = ReadSorterOptions(state).clean;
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

fs::path HostFolder(const fs::path& root, const std::string& folder) {
  std::string p = folder;
  std::replace(p.begin(), p.end(), '\\', '/');
  return root / p;
}

// Puts the old index back after a sort: INDEX.BAK becomes INDEX.MME again.
void RestoreIndex(const fs::path& folder) {
  if (fs::exists(folder / "INDEX.BAK")) {
    fs::remove(folder / "INDEX.MME");
    fs::rename(folder / "INDEX.BAK", folder / "INDEX.MME");
  }
  fs::remove(folder / "INDEX.NEW");
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

int Usage() {
  std::fprintf(stderr, "usage: tndr_bench FOLDER [--runs R]   (FOLDER made by make_databases)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) return Usage();
  fs::path root = fs::absolute(argv[1]);
  int runs = 5;
  if (argc == 4) {
    if (std::string(argv[2]) != "--runs") return Usage();
    runs = std::max(1, std::atoi(argv[3]));
  }
  std::vector<std::string> settings = ReadLines(root / "TNDR.PRM");
  if (settings.size() < 98) {
    std::fprintf(stderr, "no TNDR.PRM in %s\n", root.c_str());
    return 1;
  }
  std::vector<std::string> folders;
  for (size_t slot = 8; slot < 98; ++slot)
    if (!settings[slot].empty()) folders.push_back(settings[slot]);
  for (size_t i = 0; i < kOptions.size(); ++i) settings[i] = kOptions[i];
  {
    std::ofstream prm(root / "TNDR.PRM", std::ios::binary | std::ios::trunc);
    for (const std::string& s : settings) prm << s << "\r\n";
  }

  std::uintmax_t recipes = 0, indexBytes = 0;
  for (const std::string& f : folders) {
    RestoreIndex(HostFolder(root, f));
    std::uintmax_t size = fs::file_size(HostFolder(root, f) / "INDEX.MME");
    indexBytes += size;
    recipes += size / kIndexRecordSize - 1;
  }
  std::vector<fs::path> workFiles;
  for (size_t i = 0; i < folders.size(); ++i) {
    workFiles.push_back(root / ("REF" + std::to_string(i) + ".TXT"));
    WriteEquivalentWorkFile(root, folders[i], workFiles.back());
  }

  auto reference = [&] {
    Measure sort, copy;
    for (size_t i = 0; i < folders.size(); ++i) {
      Measure s = Command({"sort", "-o", (root / "REF.SRT").string(), workFiles[i].string()}, true);
      Measure c =
          Command({"dd", "if=" + (HostFolder(root, folders[i]) / "INDEX.MME").string(),
                   "of=" + (root / "COPY.MME").string(), "bs=1M", "conv=fsync", "status=none"},
                  false);
      sort.seconds += s.seconds;
      copy.seconds += c.seconds;
      sort.peakKiB = std::max(sort.peakKiB, s.peakKiB);
      sort.peakAnonKiB = std::max(sort.peakAnonKiB, s.peakAnonKiB);
      if (s.status != 0 || c.status != 0) std::fprintf(stderr, "a reference command failed\n");
    }
    return std::pair{sort, copy};
  };
  auto sorter = [&] {
    Measure m = InChild([&] {
      ScriptedTerminal terminal;
      terminal.Type("x").Key(keys::F(5)).Key(keys::kEnter);
      HostFileSystem files(root.string());
      try {
        return RunProgram(TandrilProfile(), terminal, files);
      } catch (const ScriptExhausted&) {
        return 3;
      }
    });
    for (const std::string& f : folders) {
      if (!fs::exists(HostFolder(root, f) / "INDEX.BAK")) m.status = m.status ? m.status : 4;
      RestoreIndex(HostFolder(root, f));
    }
    return m;
  };

  std::printf("tndr_bench: %ju recipes in %zu index(es), %.0f MB; %d usable cores; %d runs\n",
              recipes, folders.size(), double(indexBytes) / 1e6, UsableCores(), runs);
  reference();
  sorter();  // warm-up of both
  std::vector<double> sortTimes, copyTimes, referenceTimes, sorterTimes, ratios;
  long sorterPeak = 0, sorterAnon = 0, sortPeak = 0, sortAnon = 0;
  for (int run = 0; run < runs; ++run) {
    auto [sort, copy] = reference();
    Measure t = sorter();
    if (t.status != 0) {
      std::fprintf(stderr, "tndr ended with status %d\n", t.status);
      return 1;
    }
    sortTimes.push_back(sort.seconds);
    copyTimes.push_back(copy.seconds);
    referenceTimes.push_back(sort.seconds + copy.seconds);
    sorterTimes.push_back(t.seconds);
    ratios.push_back(t.seconds / (sort.seconds + copy.seconds));
    sorterPeak = std::max(sorterPeak, t.peakKiB);
    sortPeak = std::max(sortPeak, sort.peakKiB);
    sorterAnon = std::max(sorterAnon, t.peakAnonKiB);
    sortAnon = std::max(sortAnon, sort.peakAnonKiB);
    std::printf("  run %d: sort %.3f s + copy %.3f s = %.3f s; tndr %.3f s; ratio %.2f\n", run + 1,
                sort.seconds, copy.seconds, sort.seconds + copy.seconds, t.seconds, ratios.back());
  }
  std::printf("median: reference %.3f s (sort %.3f s, copy %.3f s); tndr %.3f s; ratio %.2f\n",
              Median(referenceTimes), Median(sortTimes), Median(copyTimes), Median(sorterTimes),
              Median(ratios));
  std::printf(
      "peak memory: tndr %.0f MB own (%.0f MB resident with the mapped index), "
      "sort %.0f MB own (%.0f MB resident)\n",
      double(sorterAnon) / 1024, double(sorterPeak) / 1024, double(sortAnon) / 1024,
      double(sortPeak) / 1024);
  for (const fs::path& w : workFiles) fs::remove(w);
  fs::remove(root / "REF.SRT");
  fs::remove(root / "COPY.MME");
  return 0;
}

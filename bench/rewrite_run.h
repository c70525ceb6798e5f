#pragma once

// One run of a program that rewrites the indexes, started as a user starts it (F5, then ENTER)
// in a child process; afterwards every index is put back as it was, for the next run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include "collection.h"
#include "host_file_system.h"
#include "terminal.h"
#include "paired_runs.h"
#include "profile.h"
#include "run_program.h"
#include "scripted_terminal.h"

namespace bench {

// The command line of a whole-run benchmark, NAME FOLDER [--runs R], and the collection that
// make_databases wrote in FOLDER with its settings file; after a usage error (status 2) or a
// folder without those settings (status 1), said on standard error, status is not 0.
struct BenchRun {
  fs::path root;
  int runs = 5;
  Collection collection;
  int status = 0;
};

inline BenchRun ReadBenchRun(int argc, char** argv, const char* name, const char* settingsFile) {
  BenchRun run;
  bool usage = argc != 2 && argc != 4;
  if (!usage && argc == 4) {
    usage = std::string(argv[2]) != "--runs";
    run.runs = std::max(1, std::atoi(argv[3]));
  }
  if (usage) {
    std::fprintf(stderr, "usage: %s FOLDER [--runs R]   (FOLDER made by make_databases)\n", name);
    run.status = 2;
    return run;
  }
  run.root = fs::absolute(argv[1]);
  run.collection = ReadCollection(run.root, settingsFile);
  if (run.collection.settings.empty()) {
    std::fprintf(stderr, "no %s in %s\n", settingsFile, run.root.c_str());
    run.status = 1;
  }
  return run;
}

// inspect, when given, looks at the rewritten folders before their indexes are put back.
inline Measure RewriteRun(const ProgramProfile& profile, const fs::path& root,
                          const std::vector<std::string>& folders,
                          const std::function<void()>& inspect = {}) {
  Measure m = InChild([&] {
    ScriptedTerminal terminal;
    terminal.Type("x").Key(keys::F(5)).Key(keys::kEnter);
    HostFileSystem files(root.string());
    try {
      return RunProgram(profile, terminal, files);
    } catch (const ScriptExhausted&) {
      return 3;
    }
  });
  if (inspect && m.status == 0) inspect();
  for (const std::string& f : folders) {
    if (!fs::exists(HostFolder(root, f) / "INDEX.BAK")) m.status = m.status ? m.status : 4;
    RestoreIndex(HostFolder(root, f));
  }
  return m;
}

}  // namespace bench

#pragma once

// One run of a program that rewrites the indexes, started as a user starts it (F5, then ENTER)
// in a child process; afterwards every index is put back as it was, for the next run.
#include <filesystem>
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

inline Measure RewriteRun(const ProgramProfile& profile, const fs::path& root,
                          const std::vector<std::string>& folders) {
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
  for (const std::string& f : folders) {
    if (!fs::exists(HostFolder(root, f) / "INDEX.BAK")) m.status = m.status ? m.status : 4;
    RestoreIndex(HostFolder(root, f));
  }
  return m;
}

}  // namespace bench

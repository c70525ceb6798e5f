#pragma once

#include "failing_file_system.h"
#include "host_file_system.h"
#include "program.h"
#include "scripted_terminal.h"
#include "temp_folder.h"

// One Program for running a single step, with a scripted terminal and a temporary current
// folder. Its files go through a FailingFileSystem that fails nothing until a test asks.
struct StepProgram {
  explicit StepProgram(ProgramProfile profile)
      : profile(std::move(profile)), files(folder.Path()), failing(files) {}

  TempFolder folder;
  ProgramProfile profile;
  HostFileSystem files;
  FailingFileSystem failing;
  ScriptedTerminal terminal;
  Program program{profile, terminal, failing};
};

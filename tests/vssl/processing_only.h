#pragma once

#include <gtest/gtest.h>

#include "closing_step.h"
#include "error_trap.h"
#include "program.h"
#include "program_run.h"
#include "run_program.h"
#include "settings.h"

// The zapper's processing on the settings file of the run's folder, without the dialogue: for
// folder entries the path screen would refuse, and so that an injected failure falls in the
// processing rather than in the path checks. Failures end it as they end a whole run; returns
// the exit status.
inline int RunProcessingOnly(ProgramRun& run) {
  try {
    return RunTrapped(run.profile, run.terminal, *run.fileSystem, [](Program& program) {
      program.state.version = "1.02";
      program.state.keyTable = SetupKeyTable();
      LoadErrorMessages(program);
      LoadSettings(program);
      ClosingStep(program);
      RunProcessing(program);
      return 0;
    });
  } catch (const ScriptExhausted&) {
    ADD_FAILURE() << "the program waited for a key after the script ended";
    return -1;
  }
}

#pragma once

#include <gtest/gtest.h>

#include "closing_step.h"
#include "error_trap.h"
#include "program.h"
#include "program_run.h"
#include "settings.h"

// The zapper's processing on the settings file of the run's folder, without the dialogue: for
// folder entries the path screen would refuse, and so that an injected failure falls in the
// processing rather than in the path checks. Returns the exit status as RunProgram would.
inline int RunProcessingOnly(ProgramRun& run) {
  Program program(run.profile, run.terminal, *run.fileSystem);
  program.state.version = "1.02";
  program.state.keyTable = SetupKeyTable();
  LoadErrorMessages(program);
  int status = 0;
  try {
    LoadSettings(program);
    ClosingStep(program);
    RunProcessing(program);
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const TrappedError& error) {
    ReportError(program, error.code);
    status = 1;
  } catch (const ScriptExhausted&) {
    ADD_FAILURE() << "the program waited for a key after the script ended";
    return -1;
  }
  program.Show();
  return status;
}

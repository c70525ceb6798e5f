#include "closing_step.h"

#include "folder_locks.h"
#include "frames.h"
#include "path_check.h"
#include "program.h"
#include "settings.h"

void ClosingStep(Program& program) {
  // A dry run leaves the settings file as it found it.
  if (!program.options.dryRun) {
    SectionScope scope(program, section::kChecks);
    Absorb(program, [&] { SaveSettings(program); });
  }
  PlainFrame(program);
}

void RunProcessing(Program& program) {
  SectionScope scope(program, section::kDispatch);
  // The path check took them; they are held to the end, whatever changed since.
  HoldDatabaseLocks(program);
  RefuseUnwritableIndexes(program);
  if (program.profile.process) program.profile.process(program);
}

void Abort(Program& program) {
  program.state.abortFlag = true;
  ClosingStep(program);
  throw ProgramEnd{0};
}

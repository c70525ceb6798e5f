#include "work_file.h"

#include "file_system.h"
#include "formats.h"
#include "frames.h"
#include "program.h"

void ResetWorkFile(Program& program) {
  program.files.Open(kWorkFileName, OpenMode::kWrite)->Close();
}

void SortStep(Program& program, long long titleCount, const std::function<void()>& sort) {
  Screen& screen = program.screen;
  PlainFrame(program);
  screen.PrintLine();
  screen.PrintLine("Sorting " + FormatCount(titleCount) + " titles in the work file...");
  program.terminal.ReportStep("Sorting " + FormatCount(titleCount) + " titles in the work file");
  screen.Locate(17, 1);
  screen.PrintLine("Please note that the above sort program is shareware. If you continue to ");
  screen.PrintLine("use it please consider registering the sort program with the author. The ");
  screen.PrintLine("authors of " + program.profile.displayName +
                   " have attempted to come up with an algorythm which is ");
  screen.PrintLine("acceptable, but ours takes 50 times longer to process!");
  screen.Locate(6, 1);
  // A large work file takes a while: the user sees this screen meanwhile.
  program.Show();
  sort();
  program.files.DeleteScratch(kWorkFileName);
  PlainFrame(program);
}

void DeleteSortedWorkFile(Program& program) {
  if (program.files.Exists(kSortedWorkFileName)) program.files.DeleteScratch(kSortedWorkFileName);
}

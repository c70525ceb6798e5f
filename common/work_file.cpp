#include "work_file.h"

#include "file_system.h"
#include "formats.h"
#include "frames.h"
#include "program.h"

void ResetWorkFile(Program& program) {
  program.state.workFileCycle = true;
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
  // Runs before the deletion: if the sort throws, TMP001.TXT is still there.
  sort();
  program.files.DeleteScratch(kWorkFileName);
  PlainFrame(program);
}

void DeleteSortedWorkFile(Program& program) {
  if (program.files.IdentityOf(kSortedWorkFileName))
    program.files.DeleteScratch(kSortedWorkFileName);
}

namespace {

std::string NumberedName(char letter, int number) {
  return std::string("TMP001.") + letter + char('0' + number / 10) + char('0' + number % 10);
}

}  // namespace

std::string IndexCopyName(int number) {
  return NumberedName('N', number);
}

std::vector<std::string> ScratchFileNames(bool withWorkFiles) {
  std::vector<std::string> names = {"TMP001.$$$"};
  for (int run = 1; run <= 99; ++run) names.push_back(NumberedName('R', run));
  for (int copy = 1; copy <= kIndexCopies; ++copy) names.push_back(IndexCopyName(copy));
  if (withWorkFiles) names.insert(names.end(), {kWorkFileName, kSortedWorkFileName});
  return names;
}

void RemoveScratchFiles(FileSystem& files, bool withWorkFiles) {
  // Names are found without regard to case: each removal takes the first of the spellings.
  constexpr int kSpellings = 8;
  for (const std::string& name : ScratchFileNames(withWorkFiles)) {
    try {
      for (int i = 0; i < kSpellings && files.IdentityOf(name); ++i) files.DeleteScratch(name);
    } catch (const TrappedError&) {
      // Not ours to remove (a folder of that name, a file another user owns): it stays.
    }
  }
}

/*
 * Validates the output folder and the database folders, stopping at the first failure with the
 * cursor state on the failing entry. CheckEveryPath does this silently. CheckPathsWithoutScreen
 * completes the paths first and, on a failure, has MessagesOfEntry validate that one entry again
 * with messages on, reading them back from the screen model. RefuseUnwritableIndexes repeats only
 * the write test, just before the processing.
 */
#include "path_check.h"

#include <string>

#include "formats.h"
#include "path_text.h"
#include "path_validation.h"
#include "program.h"
#include "recipe_files.h"

namespace {

// Rows of the screen model on which a failing entry is validated again to read its messages
// back; a run without a screen never shows them.
constexpr int kScratchRow = 20, kScratchRows = 4;

// What the validation of the entry under the cursor writes behind it, as one line.
std::string MessagesOfEntry(Program& program) {
  RunState& s = program.state;
  Screen& screen = program.screen;
  for (int row = kScratchRow; row < kScratchRow + kScratchRows; ++row) {
    screen.Locate(row, 1);
    screen.Print(std::string(80, ' '));
  }
  // The validators print on the row where the cursor stands, and a message that closes its row
  // sends the next one a row down. "[Duplicate Path]" on row 20 may thus be followed by an error
  // text on row 21.
  screen.Locate(kScratchRow, 1);
  s.showMessages = true;
  if (s.currentWindow == Window::kOutput) {
    ValidateOutput(program);
  } else {
    ValidateEntry(program, (s.currentPage - 1) * PathGrid::kRows + s.currentRow);
  }
  std::string messages;
  for (int row = kScratchRow; row < kScratchRow + kScratchRows; ++row) {
    std::string text = screen.RowText(row);
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!messages.empty()) messages += ' ';
    messages += text.substr(first, text.find_last_not_of(' ') - first + 1);
  }
  return messages;
}

}  // namespace

bool CheckEveryPath(Program& program) {
  SectionScope scope(program, section::kChecks);
  RunState& s = program.state;
  s.showMessages = false;
  s.validationFailed = false;
  Window window = s.currentWindow;
  s.currentWindow = Window::kOutput;
  ValidateOutput(program);
  // The window is put back only on success; here it stays on the output, which tells the caller
  // which entry failed.
  if (s.validationFailed) return false;
  s.currentWindow = Window::kDatabase;
  if (s.pathGrid.Slot(1).empty()) s.pathGrid.Slot(1) = ".\\";
  for (int slot = 1; slot <= PathGrid::kSlots; ++slot) {
    if (s.pathGrid.Slot(slot).empty()) continue;
    ValidateEntry(program, slot);
    if (s.validationFailed) {
      // Slots count from 1, so 1 is taken off before dividing: slot kRows is still page 1, row
      // kRows, and slot kRows + 1 is page 2, row 1.
      s.currentPage = (slot - 1) / PathGrid::kRows + 1;
      s.currentRow = (slot - 1) % PathGrid::kRows + 1;
      return false;
    }
  }
  s.currentWindow = window;
  return true;
}

PathCheck CheckPathsWithoutScreen(Program& program) {
  RunState& s = program.state;
  // Validation appends the file name directly to the entry: "DB" without its separator would be
  // looked up as "DBINDEX.MME".
  s.outputPath = CommittedPathText(s.outputPath);
  for (int slot = 1; slot <= PathGrid::kSlots; ++slot)
    s.pathGrid.Slot(slot) = CommittedPathText(s.pathGrid.Slot(slot));
  if (CheckEveryPath(program)) return PathCheck::kPassed;
  std::string entry;
  if (s.currentWindow == Window::kOutput) {
    entry = "Output folder " + s.outputPath;
  } else {
    int slot = (s.currentPage - 1) * PathGrid::kRows + s.currentRow;
    entry = FormatPicture("Database File ##:", slot) + " " + s.pathGrid.Slot(slot);
  }
  std::string messages = MessagesOfEntry(program);
  program.terminal.ReportFailure(entry + " " + messages);
  program.terminal.ReportFailure("the paths of " + program.profile.settingsFile +
                                 " do not pass the path check; nothing was changed");
  // The reason is known only from the message text, so kInUseMessage must reach the screen whole,
  // on a single row.
  return messages.find(kInUseMessage) != std::string::npos ? PathCheck::kInUse : PathCheck::kFailed;
}

void RefuseUnwritableIndexes(Program& program) {
  if (!RewritesIndexes(program)) return;
  VisitDatabases(program.files, program.state.pathGrid, [&](const std::string& folder, int, int) {
    RewriteBar bar = RewriteBar::kNone;
    try {
      bar = RewriteBarOf(program, folder);
    } catch (const TrappedError&) {
      return;
    }
    // Thrown outside the try block, whose catch would otherwise swallow the refusal like an
    // unreachable folder.
    if (bar != RewriteBar::kNone)
      throw TrappedError{ErrorCode::kPermissionDenied,
                         bar == RewriteBar::kIndex ? folder + "INDEX.MME" : folder};
  });
}

#include "path_validation.h"

#include <optional>
#include <string>

#include "error_trap.h"
#include "path_text.h"
#include "program.h"
#include "recipe_files.h"

namespace {

constexpr int kDuplicateColumn = 60;
constexpr int kNotFoundColumn = 42;

void Message(Program& program, int column, const std::string& text) {
  Screen& s = program.screen;
  program.Colours(program.state.colours.HighlightBlink());
  s.Locate(s.Row(), column);
  s.Print(text);
  program.Colours(program.state.colours.normal);
}

// A message that closes its row: what this check writes next goes to the start of the next row.
void RowMessage(Program& program, int column, const std::string& text) {
  Message(program, column, text);
  program.screen.Locate(program.screen.Row() + 1, 1);
}

// The message-table text of the last absorbed failure, ending in column 75 (76 in the wide form).
void ErrorMessage(Program& program) {
  bool wide = program.profile.widePathErrors;
  std::string text =
      (wide ? " [" : "[") + ErrorText(program, int(program.state.lastErrorCode)) + "]";
  int lastColumn = wide ? 76 : 75;
  Message(program, lastColumn - int(text.size()) + 1, text);
}

}  // namespace

bool CurrentFolderHoldsIndex(Program& program) {
  bool holds = false;
  Absorb(program, [&] { holds = FolderHoldsIndex(program.files, ""); });
  return holds;
}

void ValidateEntry(Program& program, int slot) {
  SectionScope scope(program, section::kChecks);
  RunState& s = program.state;
  bool show = s.showMessages;
  s.validationFailed = false;
  const std::string& entry = s.pathGrid.Slot(slot);
  if (!entry.empty()) {
    for (int other = 1; other <= PathGrid::kSlots; ++other) {
      // "DB\" and "DB/" are one folder: processing it twice would match every title with itself.
      if (other != slot && SamePathText(s.pathGrid.Slot(other), entry)) {
        s.validationFailed = true;
        if (show) RowMessage(program, kDuplicateColumn, "[Duplicate Path]");
        break;
      }
    }
    s.lastErrorCode = 0;
    std::optional<std::uint64_t> length;
    Absorb(program, [&] { length = program.files.FileLength(entry + "INDEX.MME"); });
    if (s.lastErrorCode > 0) {
      s.validationFailed = true;
      if (show) ErrorMessage(program);
    }
    if (!s.validationFailed && (!length || *length == 0)) {
      s.validationFailed = true;
      if (show) RowMessage(program, kNotFoundColumn, "[INDEX.MME not found in this path]");
    } else if (!s.validationFailed && IsCurrentFolderPath(entry)) {
      if (show) program.screen.Print("   [INDEX.MME in current directory]");
    }
  }
  if (slot == 1 && s.pathGrid.Slot(1).empty()) {
    if (!CurrentFolderHoldsIndex(program)) {
      if (show) program.screen.Print(" [Please enter at least one database location]");
      return;
    }
    s.pathGrid.Slot(1) = ".\\";
    ValidateEntry(program, 1);
  }
}

void ValidateOutput(Program& program) {
  SectionScope scope(program, section::kChecks);
  RunState& s = program.state;
  s.validationFailed = false;
  if (s.outputPath.empty()) s.outputPath = ".\\";
  if (IsCurrentFolderPath(s.outputPath) && s.showMessages) {
    program.screen.Print(program.profile.outputHint);
  }
  s.lastErrorCode = 0;
  const std::string path = s.outputPath + program.profile.outputTestFile;
  Absorb(program, [&] {
    FileSystem& files = program.files;
    bool existed = files.FileLength(path).has_value();
    auto file = files.Open(path, OpenMode::kAppend);
    // Opened for appending and closed without a write: an existing file stays as it was.
    try {
      file->Close();
    } catch (const TrappedError&) {
      if (!existed) Absorb(program, [&] { files.Delete(path); });
      throw;
    }
    if (!existed) files.Delete(path);
  });
  if (s.lastErrorCode > 0) {
    s.validationFailed = true;
    if (s.showMessages) ErrorMessage(program);
  }
}

#include "path_validation.h"

#include <optional>
#include <string>

#include "error_trap.h"
#include "folder_locks.h"
#include "option_values.h"
#include "path_text.h"
#include "program.h"
#include "recipe_files.h"

namespace {

constexpr int kDuplicateColumn = 60;
constexpr int kNotFoundColumn = 42;
// A rewrite could not be finished here; refused before it starts, not found in its middle.
constexpr const char* kFolderReadOnly = "[Can not write to this path]";
constexpr const char* kIndexReadOnly = "[INDEX.MME is read-only]";
// A swap cut short between its two renames: the old index is the backup, the new one complete
// beside it, and neither is INDEX.MME. Either can be given that name by hand; the program
// renames neither on a guess.
constexpr const char* kSwapCutShort = "[INDEX.NEW ready, INDEX.BAK kept]";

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

// A bracketed text ending in column 75 (76, after a blank, in the wide form).
void EndingMessage(Program& program, const std::string& bracketed) {
  bool wide = program.profile.widePathErrors;
  std::string text = (wide ? " " : "") + bracketed;
  int lastColumn = wide ? 76 : 75;
  Message(program, lastColumn - int(text.size()) + 1, text);
}

// The message-table text of the last absorbed failure.
void ErrorMessage(Program& program) {
  EndingMessage(program, "[" + ErrorText(program, int(program.state.lastErrorCode)) + "]");
}

const char* BarMessage(RewriteBar bar) {
  switch (bar) {
    case RewriteBar::kFolder:
      return kFolderReadOnly;
    case RewriteBar::kIndex:
      return kIndexReadOnly;
    case RewriteBar::kNone:
      break;
  }
  return nullptr;
}

std::optional<FileIdentity> FolderOf(Program& program, const std::string& entry) {
  try {
    return program.files.FolderIdentity(entry);
  } catch (const TrappedError&) {
    return std::nullopt;
  }
}

// Another slot names the same folder: by its text, or by its device and inode.
bool NamedTwice(Program& program, int slot) {
  const PathGrid& grid = program.state.pathGrid;
  const std::string& entry = grid.Slot(slot);
  std::optional<FileIdentity> folder;
  bool looked = false;
  for (int other = 1; other <= PathGrid::kSlots; ++other) {
    const std::string& text = grid.Slot(other);
    if (other == slot || text.empty()) continue;
    if (SamePathText(text, entry)) return true;
    if (!looked) {
      folder = FolderOf(program, entry);
      looked = true;
    }
    if (folder && FolderOf(program, text) == folder) return true;
  }
  return false;
}

// A folder without INDEX.MME where a swap stopped between its renames: INDEX.BAK, and an
// INDEX.NEW of its record count.
bool SwapCutShort(Program& program, const std::string& entry) {
  try {
    std::optional<std::uint64_t> backup = program.files.FileLength(entry + "INDEX.BAK");
    std::optional<std::uint64_t> fresh = program.files.FileLength(entry + "INDEX.NEW");
    std::uint64_t records = backup ? *backup / kIndexRecordSize : 0;
    return records > 0 && fresh && *fresh == records * kIndexRecordSize;
  } catch (const TrappedError&) {
    return false;
  }
}

}  // namespace

bool RewritesIndexes(const Program& program) {
  int field = program.profile.rewriteField;
  return field > 0 && OptionIsYes(program.state, field);
}

RewriteBar RewriteBarOf(Program& program, const std::string& folderPath) {
  if (!program.files.FolderWritable(folderPath)) return RewriteBar::kFolder;
  // The same test the rewrite makes of the index it has opened.
  bool writable = program.files.Open(folderPath + "INDEX.MME", OpenMode::kRead)->Access().writable;
  return writable ? RewriteBar::kNone : RewriteBar::kIndex;
}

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
    // "DB\", "DB/" and a link to DB are one folder: processing it twice would match every
    // title with itself, or make the first rewrite's output the backup of the second.
    if (NamedTwice(program, slot)) {
      s.validationFailed = true;
      if (show) RowMessage(program, kDuplicateColumn, "[Duplicate Path]");
    }
    s.lastErrorCode = 0;
    std::optional<std::uint64_t> length;
    Absorb(program, [&] { length = program.files.FileLength(entry + "INDEX.MME"); });
    if (s.lastErrorCode > 0) {
      s.validationFailed = true;
      if (show) ErrorMessage(program);
    }
    if (!s.validationFailed && !length && SwapCutShort(program, entry)) {
      s.validationFailed = true;
      if (show) RowMessage(program, kNotFoundColumn, kSwapCutShort);
    } else if (!s.validationFailed && (!length || *length == 0)) {
      s.validationFailed = true;
      if (show) RowMessage(program, kNotFoundColumn, "[INDEX.MME not found in this path]");
    }
    if (!s.validationFailed) {
      // The lock is kept: from here to the end of the run no other program works on the folder.
      bool held = true;
      RewriteBar bar = RewriteBar::kNone;
      Absorb(program, [&] {
        held = HoldDatabase(program, entry);
        if (held && RewritesIndexes(program)) bar = RewriteBarOf(program, entry);
      });
      const char* refusal = !held ? kInUseMessage : BarMessage(bar);
      if (s.lastErrorCode > 0) {
        s.validationFailed = true;
        if (show) ErrorMessage(program);
      } else if (refusal) {
        s.validationFailed = true;
        if (show) EndingMessage(program, refusal);
      } else if (IsCurrentFolderPath(entry)) {
        if (show) program.screen.Print("   [INDEX.MME in current directory]");
      }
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

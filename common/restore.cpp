#include "restore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "error_trap.h"
#include "folder_locks.h"
#include "formats.h"
#include "index_rebuild.h"
#include "path_check.h"
#include "path_validation.h"
#include "printable_text.h"
#include "program.h"
#include "recipe_files.h"
#include "summary.h"

namespace {

constexpr size_t kCopyBlock = size_t(4) << 20;

struct Database {
  std::string folder;
  int slot;
  std::string problem = {};  // what stops its restore before it begins
};

std::string ProblemText(const Program& program, const TrappedError& error) {
  std::string problem =
      "error " + std::to_string(error.code) + ": " + ErrorText(program, error.code);
  return error.file.empty() ? problem : problem + " (" + PrintableText(error.file) + ")";
}

// INDEX.NEW made a copy of INDEX.BAK, with the current index's rights (a write-protected one
// is refused), on the disk and closed; a copy cut short is removed again.
void CopyBackup(Program& program, const std::string& folder) {
  FileSystem& files = program.files;
  std::unique_ptr<FileHandle> fresh;
  {
    IndexFile index(files, folder);
    fresh = OpenNewIndexFile(program, folder, index);
    index.Close();
  }
  try {
    std::unique_ptr<FileHandle> backup = files.Open(folder + "INDEX.BAK", OpenMode::kRead);
    std::vector<char> block(kCopyBlock);
    std::uint64_t at = 0;
    while (size_t got = backup->ReadAt(at, block.data(), block.size())) {
      fresh->WriteAt(at, block.data(), got);
      at += got;
    }
    backup->Close();
    // The backup was a whole number of records when it was looked at; it must still be.
    if (at == 0 || at % kIndexRecordSize != 0)
      throw TrappedError{ErrorCode::kBadRecordNumber, folder + "INDEX.BAK"};
    fresh->Sync();
    fresh->Close();
  } catch (...) {
    fresh.reset();
    try {
      files.Delete(folder + "INDEX.NEW");
    } catch (const TrappedError&) {
    }
    throw;
  }
}

// Restores one folder; what stops it, "" when nothing did.
std::string RestoreFolder(Program& program, const std::string& folder) {
  FileSystem& files = program.files;
  try {
    SettleInterruptedSwap(program, folder);
    if (!files.FileLength(folder + "INDEX.MME")) {
      if (SwapCutShort(program, folder))
        return std::string(kSwapCutShort) + ": rename one of them to INDEX.MME";
      return "no INDEX.MME";
    }
    std::optional<std::uint64_t> backup = files.FileLength(folder + "INDEX.BAK");
    if (!backup) return "no INDEX.BAK";
    if (*backup == 0 || *backup % kIndexRecordSize != 0)
      return "INDEX.BAK is not a whole number of records (" + FormatCount((long long)*backup) +
             " bytes)";
    switch (RewriteBarOf(program, folder)) {
      case RewriteBar::kFolder:
        return "the folder may not be written";
      case RewriteBar::kIndex:
        return "INDEX.MME is read-only";
      case RewriteBar::kNone:
        break;
    }
    CopyBackup(program, folder);
    SwapInBackup(program, folder);
    return "";
  } catch (const TrappedError& error) {
    return ProblemText(program, error);
  } catch (const std::bad_alloc&) {
    return ProblemText(program, TrappedError{ErrorCode::kOutOfMemory});
  }
}

}  // namespace

int RestoreIndexes(Program& program) {
  SectionScope scope(program, section::kDispatch);
  Terminal& terminal = program.terminal;
  CommitPathTexts(program);
  PathGrid& grid = program.state.pathGrid;
  if (grid.Slot(1).empty() && CurrentFolderHoldsIndex(program)) grid.Slot(1) = ".\\";

  std::vector<Database> databases;
  VisitDatabases(program.files, grid, [&](const std::string& folder, int page, int row) {
    databases.push_back({folder, (page - 1) * PathGrid::kRows + row});
  });
  // As a rewrite holds them, all before the first change. A folder that cannot be locked (or
  // reached) is not restored; it is told of with the others.
  bool inUse = false;
  for (Database& database : databases) {
    try {
      if (HoldDatabase(program, database.folder)) continue;
      terminal.ReportFailure(DatabaseEntryText(program, database.slot) + " " + kInUseMessage);
      inUse = true;
    } catch (const TrappedError& error) {
      database.problem = ProblemText(program, error);
    }
  }
  if (inUse) {
    terminal.ReportFailure("nothing was restored");
    return exit_status::kTryLater;
  }

  RunFigures figures;
  std::vector<std::string> lines;
  long long restored = 0;
  for (const Database& database : databases) {
    const std::string& folder = database.folder;
    terminal.ReportStep("Restoring " + folder + "INDEX.MME");
    std::string problem =
        database.problem.empty() ? RestoreFolder(program, folder) : database.problem;
    std::vector<Figure>& figure = figures.Database(folder);
    figure.push_back({"restored", problem.empty()});
    if (problem.empty()) {
      ++restored;
      lines.push_back(folder +
                      "INDEX.MME restored from INDEX.BAK, which holds the index it replaced");
    } else {
      figure.push_back({"problem", problem});
      terminal.ReportFailure(DatabaseEntryText(program, database.slot) +
                             " not restored: " + problem);
    }
  }
  const long long notRestored = (long long)databases.size() - restored;
  lines.push_back(FormatCount(restored) + " of " + FormatCount((long long)databases.size()) +
                  " database folders restored.");
  figures.totals = {{"databases_restored", restored}, {"databases_not_restored", notRestored}};
  ShowSummary(program, lines, [&](RunFigures& shown) { shown = figures; });
  return notRestored == 0 ? 0 : 1;
}

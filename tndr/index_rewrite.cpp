#include "index_rewrite.h"

#include <string>
#include <vector>

#include "frames.h"
#include "index_rebuild.h"
#include "old_records.h"
#include "picture_fields.h"
#include "program.h"
#include "recipe_files.h"
#include "sort_work_line.h"
#include "text_file.h"
#include "work_file.h"

namespace {

constexpr int kRewriteSection = 3200;
constexpr int kBadRecordNumber = 63;
constexpr size_t kTitleColumn = 60;  // column 61, counted from 0

void DrawRewriteScreen(Program& program, const std::string& folder) {
  Screen& s = program.screen;
  program.Colours(program.state.colours.normal);
  s.Locate(5, 10);
  s.Print("A Backup will be created as " + folder + "INDEX.BAK");
  s.Locate(7, 10);
  s.Print("Sorting " + folder + "INDEX.MME");
  s.Locate(10, 10);
  s.Print("Old recipe number:");
  s.Locate(11, 10);
  s.Print("New recipe number:");
  s.Locate(12, 10);
  s.Print("                 :");
  DrawBox(program, 9, 9, 13, 38, BoxStyle::kDouble);
  DrawBox(program, 15, 1, 19, 80, BoxStyle::kDouble);
}

// What the screen shows of the line last moved.
struct MovedLine {
  std::uint64_t old = 0, next = 0;
  double percent = 0;
  std::string oldTitle;  // blank-padded to 60
};

void DrawMovedLine(Program& program, const MovedLine& line, const IndexRecord& written,
                   std::string& field) {
  Screen& s = program.screen;
  field.clear();
  AppendNumberPicture(field, RecipeNumber(line.old));
  s.Locate(10, 29);
  s.Print(field);
  field.clear();
  AppendNumberPicture(field, RecipeNumber(line.next));
  s.Locate(11, 29);
  s.Print(field);
  field.clear();
  AppendPercentPicture(field, line.percent);
  s.Locate(12, 29);
  s.Print(field);
  s.Locate(16, 10);
  s.Print(line.oldTitle);
  s.Locate(18, 10);
  s.Print(written.TitleText());
}

// Step by step through the sorted lines: the old record each names goes to the next new
// position with the line's cleaned title, and the screen shows both. Drawing a line costs more
// than moving its record, and the terminal sees the screen only about 30 times a second, so a
// line is drawn every kDrawEvery lines and the last one always: whatever is shown is the state
// after one whole line.
void MoveRecords(Program& program, TextReader& sorted, OldRecords& oldRecords, NewIndex& newIndex,
                 long long workFileTitleCount) {
  constexpr std::uint64_t kDrawEvery = 64;
  const std::uint64_t n = oldRecords.RecordCount();
  // Each old recipe may be moved once; a work file that names one twice, or one that is not
  // there, would lose another recipe.
  std::vector<bool> moved(size_t(n) + 1, false);
  std::string text, field;
  MovedLine line;
  line.oldTitle.reserve(60);
  IndexRecord record;
  bool drawn = true;
  for (std::uint64_t next = 2; !sorted.AtEnd(); ++next) {
    sorted.ReadLine(text);
    std::optional<std::uint64_t> old = SortLineRecordNumber(text);
    if (!old || *old < 2 || *old > n || moved[size_t(*old)]) throw TrappedError{kBadRecordNumber};
    moved[size_t(*old)] = true;

    oldRecords.Read(*old, record);
    line.old = *old;
    line.next = next;
    line.percent = (double(next) * 100 - 100) / double(workFileTitleCount);
    line.oldTitle.assign(record.RecipeTitle());
    line.oldTitle.resize(60, ' ');
    std::string_view cleaned =
        text.size() > kTitleColumn ? std::string_view(text).substr(kTitleColumn, 60) : "";
    record.SetTitle(cleaned);
    newIndex.Write(next, record);
    drawn = next % kDrawEvery == 0;
    if (drawn) {
      DrawMovedLine(program, line, record, field);
      program.ShowThrottled();
    }
  }
  if (!drawn) DrawMovedLine(program, line, record, field);
  program.Show();
}

}  // namespace

void RewriteIndex(Program& program, const SortTarget& target, const TitleCleanOptions& options) {
  SectionScope scope(program, kRewriteSection);
  const std::string& folder = target.folder;
  long long workFileTitleCount = BuildSortWorkFile(program, target, options);

  std::unique_ptr<NewIndex> newIndex;
  std::uint64_t n = 0;
  {
    TextReader sorted(program.files.Open(kSortedWorkFileName, OpenMode::kRead));
    IndexFile oldIndex(program.files, folder, OpenMode::kReadWrite);
    newIndex = StartNewIndex(program, folder, oldIndex);
    OldRecords oldRecords(program.files, folder, oldIndex);
    n = oldRecords.RecordCount();
    DrawRewriteScreen(program, folder);
    MoveRecords(program, sorted, oldRecords, *newIndex, workFileTitleCount);
    sorted.Close();
    oldIndex.Close();
  }
  // Every record 2 to N once, and none after: only then may the new index replace the old.
  if (!newIndex->WroteEachOnce(n)) throw TrappedError{kBadRecordNumber};
  newIndex->Finish();
  newIndex.reset();
  ReplaceIndex(program, folder, RebuildFlavour::kTandril);
}

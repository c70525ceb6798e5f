#include "index_rewrite.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "formats.h"
#include "frames.h"
#include "index_rebuild.h"
#include "old_records.h"
#include "program.h"
#include "recipe_files.h"
#include "sort_work_line.h"
#include "text_file.h"
#include "work_file.h"
#include "work_file_line.h"

namespace {

constexpr int kRewriteSection = 3200;

void DrawRewriteScreen(Program& program, const std::string& folder) {
  Screen& s = program.screen;
  program.Colours(program.state.colours.normal);
  s.Locate(5, 10);
  s.Print("A Backup will be created as " + folder + "INDEX.BAK");
  s.Locate(7, 10);
  s.Print("Sorting " + folder + "INDEX.MME");
  program.terminal.ReportStep("Sorting " + folder + "INDEX.MME");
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
  AppendGroupedPicture(field, RecipeNumber(line.old), 6);
  s.Locate(10, 29);
  s.Print(field);
  field.clear();
  AppendGroupedPicture(field, RecipeNumber(line.next), 6);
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

// The sorted lines read a few ahead of the one being moved, so the old records they name are
// on their way from memory by the time they are copied.
class SortedLines {
 public:
  SortedLines(TextReader& sorted, OldRecords& oldRecords)
      : sorted_(sorted), oldRecords_(oldRecords), moved_(size_t(oldRecords.RecordCount()) + 1) {
    while (count_ < kAhead && ReadAhead()) ++count_;
  }
  bool Empty() const { return count_ == 0; }
  const std::string& Text() const { return lines_[head_]; }
  std::uint64_t Old() const { return olds_[head_]; }
  void Next() {
    head_ = (head_ + 1) % kAhead;
    --count_;
    if (ReadAhead()) ++count_;
  }

 private:
  static constexpr size_t kAhead = 16;
  bool ReadAhead() {
    if (sorted_.AtEnd()) return false;
    size_t slot = (head_ + count_) % kAhead;
    sorted_.ReadLine(lines_[slot]);
    std::optional<std::uint64_t> old = SortLineRecordNumber(lines_[slot]);
    // Each old recipe may be moved once; a work file that names one twice, or one that is not
    // there, would lose another recipe.
    if (!old || *old < 2 || *old > oldRecords_.RecordCount() || moved_[size_t(*old)])
      throw TrappedError{ErrorCode::kBadRecordNumber};
    moved_[size_t(*old)] = true;
    olds_[slot] = *old;
    oldRecords_.Prefetch(*old);
    return true;
  }
  TextReader& sorted_;
  OldRecords& oldRecords_;
  std::vector<bool> moved_;
  std::array<std::string, kAhead> lines_;
  std::array<std::uint64_t, kAhead> olds_{};
  size_t head_ = 0, count_ = 0;
};

// Step by step through the sorted lines: the old record each names goes to the next new
// position with the line's cleaned title, and the screen shows both. Drawing a line costs more
// than moving its record, and the terminal sees the screen only about 30 times a second, so a
// line is drawn every kDrawEvery lines and the last one always: whatever is shown is the state
// after one whole line.
void MoveRecords(Program& program, TextReader& sorted, OldRecords& oldRecords, NewIndex& newIndex,
                 long long workFileTitleCount) {
  constexpr std::uint64_t kDrawEvery = 64;
  SortedLines lines(sorted, oldRecords);
  std::string field;
  MovedLine line;
  line.oldTitle.reserve(60);
  IndexRecord record;
  bool drawn = true;
  for (std::uint64_t next = 2; !lines.Empty(); ++next, lines.Next()) {
    const std::string& text = lines.Text();
    oldRecords.Read(lines.Old(), record);
    line.old = lines.Old();
    line.next = next;
    line.percent = (double(next) * 100 - 100) / double(workFileTitleCount);
    line.oldTitle.assign(record.RecipeTitle());
    line.oldTitle.resize(60, ' ');
    std::string_view cleaned = text.size() > kWorkTitleStart
                                   ? std::string_view(text).substr(kWorkTitleStart, kWorkTitleWidth)
                                   : "";
    record.SetTitle(cleaned);
    newIndex.Write(next, record);
    drawn = next % kDrawEvery == 0;
    if (drawn) {
      DrawMovedLine(program, line, record, field);
      program.ShowThrottled(line.percent);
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
  if (!newIndex->WroteEachOnce(n)) throw TrappedError{ErrorCode::kBadRecordNumber};
  newIndex->Finish();
  newIndex.reset();
  ReplaceIndex(program, folder, RebuildFlavour::kTandril);
}

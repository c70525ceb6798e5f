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
#include "screen_figure.h"
#include "sort_work_line.h"
#include "text_file.h"
#include "work_file.h"
#include "work_file_line.h"

namespace {

// Drawing a line costs more than moving its record, and the terminal sees the screen only about
// 30 times a second, so a line is drawn every kDrawEvery lines and the last one always:
// whatever is shown is the state after one whole line.
constexpr std::uint64_t kDrawEvery = 64;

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

// Which old recipes went to the new index: each of records 2 to N exactly once, or the new
// index would have lost one; anything else must keep it from replacing the old one.
class MovedRecipes {
 public:
  explicit MovedRecipes(std::uint64_t n) : moved_(size_t(n) + 1) {}
  void Move(std::uint64_t old) {
    if (old < 2 || old >= moved_.size() || moved_[size_t(old)]) {
      wrong_ = true;
      return;
    }
    moved_[size_t(old)] = true;
    ++count_;
  }
  void Check() const {
    if (wrong_ || count_ + 2 < moved_.size()) throw TrappedError{ErrorCode::kBadRecordNumber};
  }

 private:
  std::vector<bool> moved_;
  std::uint64_t count_ = 0;
  bool wrong_ = false;
};

// What the screen shows of the line last moved.
struct MovedLine {
  std::uint64_t old = 0, next = 0;
  double percent = 0;
  std::string oldTitle;  // blank-padded to kTitleWidth
};

// The figures of the rewrite screen: the old and the new recipe number and the percentage.
struct MovedFigures {
  ScreenFigure old{10, 29}, next{11, 29}, percent{12, 29};
  std::string field;
};

void DrawMovedLine(Program& program, const MovedLine& line, std::string_view newTitle,
                   MovedFigures& figures) {
  Screen& s = program.screen;
  std::string& field = figures.field;
  field.clear();
  AppendGroupedPicture(field, RecipeNumber(line.old), 6);
  figures.old.Show(s, field);
  field.clear();
  AppendGroupedPicture(field, RecipeNumber(line.next), 6);
  figures.next.Show(s, field);
  field.clear();
  AppendPercentPicture(field, line.percent);
  figures.percent.Show(s, field);
  s.Locate(16, 10);
  s.Print(line.oldTitle);
  s.Locate(18, 10);
  s.Print(newTitle);
}

// The sorted lines read a few ahead of the one being moved, so the old records they name are
// on their way from memory by the time they are copied.
class LinesReadAhead {
 public:
  LinesReadAhead(TextReader& sorted, OldRecords& oldRecords)
      : sorted_(sorted), oldRecords_(oldRecords) {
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
    // A line without a number names no recipe (0).
    olds_[slot] = SortLineRecordNumber(lines_[slot]).value_or(0);
    oldRecords_.Prefetch(olds_[slot]);
    return true;
  }
  TextReader& sorted_;
  OldRecords& oldRecords_;
  std::array<std::string, kAhead> lines_;
  std::array<std::uint64_t, kAhead> olds_{};
  size_t head_ = 0, count_ = 0;
};

// Step by step through the sorted lines: the old record each names goes to the next new
// position with the line's cleaned title, and the screen shows both.
void MoveRecords(Program& program, TextReader& sorted, OldRecords& oldRecords, NewIndex& newIndex,
                 long long workFileTitleCount, MovedRecipes& moved) {
  LinesReadAhead lines(sorted, oldRecords);
  MovedFigures figures;
  MovedLine line;
  line.oldTitle.reserve(kTitleWidth);
  IndexRecord record;
  bool drawn = true;
  for (std::uint64_t next = 2; !lines.Empty(); ++next, lines.Next()) {
    const std::string& text = lines.Text();
    moved.Move(lines.Old());
    oldRecords.Read(lines.Old(), record);
    line.old = lines.Old();
    line.next = next;
    line.percent = (double(next) * 100 - 100) / double(workFileTitleCount);
    line.oldTitle.assign(record.RecipeTitle());
    line.oldTitle.resize(kTitleWidth, ' ');
    std::string_view cleaned = text.size() > kWorkTitleStart
                                   ? std::string_view(text).substr(kWorkTitleStart, kWorkTitleWidth)
                                   : "";
    record.SetTitle(cleaned);
    newIndex.Append(record);
    drawn = next % kDrawEvery == 0;
    if (drawn) {
      DrawMovedLine(program, line, record.TitleText(), figures);
      program.ShowThrottled(line.percent);
    }
  }
  if (!drawn) DrawMovedLine(program, line, record.TitleText(), figures);
  program.Show();
}

// The recipes in title order, each to its new place whole but for its title, which becomes
// the cleaned one: the pool's workers make the new index's blocks while the block before is
// written. The screen shows what the move line by line shows: the figures of every
// kDrawEvery-th recipe and of the last.
void MoveInOrder(Program& program, const SortedForm& form, const TitleOrder& order,
                 NewIndex& newIndex, MovedRecipes& moved) {
  const OldRecords& records = *form.records;
  const std::uint64_t n = order.Size() + 1;
  for (std::uint64_t k = 0; k < order.Size(); ++k) moved.Move(order.Record(k));
  MovedFigures figures;
  MovedLine line;
  IndexRecord shown;
  auto draw = [&](std::uint64_t next) {
    line.old = order.Record(next - 2);
    line.next = next;
    line.percent = (double(next) * 100 - 100) / double(form.count);
    records.Read(line.old, shown, kRecordTitleBytes);
    line.oldTitle.assign(shown.RecipeTitle());
    line.oldTitle.resize(kTitleWidth, ' ');
    DrawMovedLine(program, line, order.Title(line.old), figures);
  };
  // The old records are read a few ahead of the one being made, so they are on their way from
  // memory by the time they are copied.
  constexpr std::uint64_t kAhead = 16;
  std::uint64_t drawnTo = 1;
  newIndex.AppendMade(
      n,
      [&](std::uint64_t k, IndexRecord& record) {
        if (k + kAhead <= n) records.Prefetch(order.Record(k + kAhead - 2));
        std::uint64_t old = order.Record(k - 2);
        if (old < 2 || old > n) return;  // no recipe's: the moves' check stops the swap
        records.Read(old, record);
        record.SetTitle(order.Title(old));
      },
      [&](std::uint64_t made) {
        for (std::uint64_t next = (drawnTo / kDrawEvery + 1) * kDrawEvery; next <= made;
             next += kDrawEvery) {
          draw(next);
          program.ShowThrottled(line.percent);
        }
        drawnTo = made;
      });
  if (n % kDrawEvery != 0) draw(n);
  program.Show();
}

}  // namespace

void RewriteIndex(Program& program, const SortTarget& target, const TitleCleanOptions& options,
                  RewriteWorkspace& workspace) {
  SectionScope scope(program, section::kRewrite);
  const std::string& folder = target.folder;
  SortedForm form = BuildSortForm(program, target, options, workspace.pool, workspace.order,
                                  workspace.sortMemory);

  std::unique_ptr<NewIndex> newIndex;
  std::optional<MovedRecipes> moved;
  if (form.inMemory) {
    const TitleOrder& order = workspace.order;
    IndexFile oldIndex(program.files, folder, OpenMode::kReadWrite);
    newIndex = StartNewIndex(program, folder, oldIndex, workspace.pool, workspace.blocks);
    std::uint64_t n = oldIndex.RecordCount();
    moved.emplace(n);
    // The order was made from the index as it stood a moment ago; it must still be that one.
    if (order.Size() != (n >= 2 ? n - 1 : 0)) throw TrappedError{ErrorCode::kBadRecordNumber};
    DrawRewriteScreen(program, folder);
    if (n >= 2)
      MoveInOrder(program, form, order, *newIndex, *moved);
    else
      program.Show();
    oldIndex.Close();
  } else {
    TextReader sorted(program.files.Open(kSortedWorkFileName, OpenMode::kRead));
    IndexFile oldIndex(program.files, folder, OpenMode::kReadWrite);
    newIndex = StartNewIndex(program, folder, oldIndex, workspace.pool, workspace.blocks);
    moved.emplace(oldIndex.RecordCount());
    OldRecords oldRecords(program.files, folder, oldIndex.RecordCount());
    DrawRewriteScreen(program, folder);
    MoveRecords(program, sorted, oldRecords, *newIndex, form.count, *moved);
    sorted.Close();
    oldIndex.Close();
  }
  form.records.reset();
  // Every old recipe once: only then may the new index replace the old.
  moved->Check();
  newIndex->Finish();
  newIndex.reset();
  ReplaceIndex(program, folder, RebuildFlavour::kTndr);
}

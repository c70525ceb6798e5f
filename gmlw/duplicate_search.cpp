#include "duplicate_search.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "block_text_writer.h"
#include "file_names.h"
#include "gmlw_options.h"
#include "frames.h"
#include "match_rule.h"
#include "program.h"
#include "report_head.h"
#include "search_screen.h"
#include "sorted_lines.h"
#include "work_file_line.h"

namespace {

class GroupWriter {
 public:
  GroupWriter(BlockTextWriter& report, LineCursor& lines) : report_(report), lines_(lines) {}
  // The report line of a line of the group.
  void Line(std::uint64_t mark) { report_.WriteLine(lines_.LineAt(mark, LineForm::kTitlesList)); }
  void End() { report_.WriteLine(" "); }

 private:
  BlockTextWriter& report_;
  LineCursor& lines_;
};

// The search as one pass over the sorted lines: a line that matches the head line joins its
// group, each further line compared with the group's first; the first that fails becomes the
// next head. Without subsets a line matches when its key is the head's, which is the key of the
// line before it: the lines need not be made for that, only those written to the report.
DuplicateCounts OnePass(LineCursor& lines, BlockTextWriter& report, SearchScreen& screen,
                        bool includeSubsets) {
  DuplicateCounts counts;
  // An empty work file (nothing gathered) gives no group and no title read.
  if (!lines.Next()) return counts;
  GroupWriter group(report, lines);
  std::uint64_t head = lines.Mark();
  std::string headLine;  // with subsets, where every line is compared with it
  if (includeSubsets) headLine.assign(lines.LineAt(head));
  auto matches = [&] {
    return includeSubsets ? LinesMatch(headLine, lines.LineAt(lines.Mark()), true)
                          : lines.Shared() >= kWorkKeyWidth;
  };
  counts.titlesRead = 1;
  bool hasLast = false;
  for (;;) {
    if (!includeSubsets) {
      // Lines whose keys differ from the line's before cannot join a group: each is read and is
      // the next head in its turn, and the lines need not be made for it.
      std::span<const std::uint8_t> ahead = lines.SharedAhead();
      size_t passed = size_t(std::find_if(ahead.begin(), ahead.end(),
                                          [](std::uint8_t s) { return s >= kWorkKeyWidth; }) -
                             ahead.begin());
      if (passed > 0) {
        lines.Pass(passed - 1);
        screen.Update(lines.Mark(), hasLast || passed > 1,
                      counts.titlesRead + (long long)passed - 1, counts.duplicatesFound,
                      unsigned(passed));
        lines.Pass(1);
        counts.titlesRead += (long long)passed;
        hasLast = true;
        head = lines.Mark();
      }
    }
    if (!lines.Next()) break;
    // The figures as they stood before this line was read.
    screen.Update(head, hasLast, counts.titlesRead, counts.duplicatesFound);
    ++counts.titlesRead;
    hasLast = true;
    if (matches()) {
      group.Line(head);
      bool more = true;
      do {
        group.Line(lines.Mark());
        ++counts.duplicatesFound;
        if (!lines.Next()) {
          more = false;
          break;
        }
        ++counts.titlesRead;
      } while (matches());
      group.End();
      if (!more) break;
    }
    head = lines.Mark();
    if (includeSubsets) headLine.assign(lines.LineAt(head));
  }
  return counts;
}

}  // namespace

DuplicateCounts SearchDuplicates(Program& program, const GmlwOptions& options, SortedLines& lines,
                                 WorkerPool& pool) {
  SectionScope scope(program, section::kDuplicateSearch);
  PlainFrame(program);
  program.screen.PrintLine();
  program.screen.PrintLine();
  program.screen.Print("Finding duplicates:");

  // The lines are reached first, so where they cannot be read an old report stays as it was.
  // With subsets every line is compared whole; without, only the lines of groups are wanted, for
  // their report lines, and a group is lines of one key.
  std::unique_ptr<LineCursor> cursor =
      options.IncludeSubsets()
          ? lines.Cursor(pool, 0, LineForm::kAsSorted)
          : lines.Cursor(pool, std::uint8_t(kWorkKeyWidth), LineForm::kTitlesList);
  BlockTextWriter report(
      program.files.Open(OutputFile(program, kDuplicateReportFileName), OpenMode::kWrite), pool);
  for (const std::string& line : DuplicateReportHead(options)) report.WriteLine(line);
  SearchScreen screen(program, (long long)lines.Count(), *cursor);
  screen.DrawLabels();
  DuplicateCounts counts = OnePass(*cursor, report, screen, options.IncludeSubsets());
  screen.Finish();
  report.WriteLine(DuplicateReportEnd(counts.duplicatesFound));
  report.Close();
  return counts;
}

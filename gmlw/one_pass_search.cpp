/*
 * Walks the sorted lines once and reports each run of lines that match its first line. The head
 * line is held as a copy while the following lines are read and compared with it. Matching lines
 * go through GroupWriter to the report, and the screen gets the titles and counters before a new
 * head is compared.
 */
#include "one_pass_search.h"

#include <cstring>
#include <string>
#include <string_view>

#include "match_rule.h"
#include "search_screen.h"
#include "text_file.h"
#include "work_file_line.h"

namespace {

class GroupWriter {
 public:
  explicit GroupWriter(TextWriter& report) : report_(report) {}
  void Line(std::string_view workLine) {
    line_.clear();
    AppendListReportLine(line_, workLine);
    report_.WriteLine(line_);
  }
  void End() { report_.WriteLine(" "); }

 private:
  TextWriter& report_;
  // Cleared and refilled for each line, so its memory is reused.
  std::string line_;
};

}  // namespace

DuplicateCounts OnePassSearch(SortedLines& sorted, TextWriter& report, SearchScreen& screen,
                              bool includeSubsets) {
  DuplicateCounts counts;
  GroupWriter group(report);
  std::string head;
  std::string_view line;
  // An empty work file (nothing gathered) gives no group and no title read.
  if (!sorted.Next(line)) return counts;
  // The view from Next is valid only until the next call, so the head must be copied to outlive
  // the reads that follow.
  head.assign(line);
  counts.titlesRead = 1;
  char headTitle[kWorkTitleWidth], lastTitle[kWorkTitleWidth];
  CopyWorkLineTitle(head, headTitle);
  bool hasLast = false;
  while (!sorted.AtEnd()) {
    screen.Update(headTitle, hasLast ? lastTitle : nullptr, counts.titlesRead,
                  counts.duplicatesFound);
    // The result needs no check here, since AtEnd has just said that a line is left.
    sorted.Next(line);
    ++counts.titlesRead;
    CopyWorkLineTitle(line, lastTitle);
    hasLast = true;
    if (LinesMatch(head, line, includeSubsets)) {
      // Every further line is compared with the group's first line, not with the one before.
      group.Line(head);
      bool more = true;
      do {
        group.Line(line);
        // The head itself is not counted: a group of three lines adds two duplicates.
        ++counts.duplicatesFound;
        if (!sorted.Next(line)) {
          more = false;
          break;
        }
        ++counts.titlesRead;
        CopyWorkLineTitle(line, lastTitle);
      } while (LinesMatch(head, line, includeSubsets));
      group.End();
      // After a failed Next there is no line to become a head, so the pass stops here.
      if (!more) break;
    }
    // The line that failed the match was already read and counted, so it becomes the head without
    // another Next.
    head.assign(line);
    std::memcpy(headTitle, lastTitle, kWorkTitleWidth);
  }
  return counts;
}

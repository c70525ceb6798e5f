#include "duplicate_search.h"

#include <cstring>
#include <string>
#include <string_view>

#include "chunked_line_reader.h"
#include "finder_options.h"
#include "formats.h"
#include "frames.h"
#include "match_rule.h"
#include "program.h"
#include "report_head.h"
#include "text_file.h"
#include "work_file.h"
#include "work_file_line.h"

namespace {

constexpr int kSearchSection = 3400;
constexpr size_t kTitleWidth = 60;

// Columns 61 to 120 of a work-file line, blank-padded.
void CopyTitle(std::string_view line, char* title) {
  std::string_view text = line.size() > 60 ? line.substr(60, kTitleWidth) : std::string_view();
  std::memcpy(title, text.data(), text.size());
  std::memset(title + text.size(), ' ', kTitleWidth - text.size());
}

// The progress screen's figures as they stood at the latest update. Formatting them costs more
// than the search of a line, so they are drawn only when the terminal is about to see them.
class SearchScreen {
 public:
  SearchScreen(Program& program, long long workFileTitleCount)
      : program_(program), total_(workFileTitleCount) {}

  void DrawLabels() {
    Screen& s = program_.screen;
    s.Locate(16, 14);
    s.Print("               Titles read: ");
    s.Locate(17, 14);
    s.Print("                          : ");
    s.Locate(19, 14);
    s.Print("Potential duplicates found: ");
    s.Locate(20, 14);
    s.Print("                          : ");
    DrawBox(program_, 9, 1, 13, 80, BoxStyle::kDouble);
    DrawBox(program_, 15, 1, 21, 80, BoxStyle::kDouble);
  }

  void Update(const std::string& head, const char* lastTitle, bool hasLast, long long titlesRead,
              long long duplicatesFound) {
    CopyTitle(head, headTitle_);
    hasLast_ = hasLast;
    if (hasLast) std::memcpy(lastTitle_, lastTitle, kTitleWidth);
    titlesRead_ = titlesRead;
    duplicatesFound_ = duplicatesFound;
    pending_ = true;
    if ((updates_++ & 255) != 0) return;
    double now = program_.terminal.Clock();
    if (lastDrawn_ >= 0 && now >= lastDrawn_ && now - lastDrawn_ < 1.0 / 30) return;
    lastDrawn_ = now;
    DrawAndShow();
  }

  // The figures of the latest update, shown.
  void Finish() {
    if (pending_) DrawAndShow();
  }

 private:
  void DrawAndShow() {
    Screen& s = program_.screen;
    s.Locate(10, 14);
    s.PrintLine({headTitle_, kTitleWidth});
    s.Locate(12, 14);
    s.PrintLine(hasLast_ ? std::string_view(lastTitle_, kTitleWidth) : std::string_view());
    s.Locate(16, 42);
    s.Print(FormatPicture("#,###,###", double(titlesRead_)));
    s.Locate(17, 42);
    s.Print(FormatPicture("   ###.##%", Percent(titlesRead_)));
    s.Locate(19, 42);
    s.Print(FormatPicture("#,###,###", double(duplicatesFound_)));
    s.Locate(20, 42);
    s.Print(FormatPicture("   ###.##%", Percent(duplicatesFound_)));
    program_.Show();
    pending_ = false;
  }

  double Percent(long long count) const {
    if (total_ <= 0) return 0;
    return float(count) * 100.0f / float(total_);
  }

  Program& program_;
  long long total_;
  char headTitle_[kTitleWidth], lastTitle_[kTitleWidth];
  bool hasLast_ = false;
  long long titlesRead_ = 0, duplicatesFound_ = 0;
  bool pending_ = false;
  unsigned updates_ = 0;
  double lastDrawn_ = -1;
};

class ReportWriter {
 public:
  explicit ReportWriter(TextWriter& writer) : writer_(writer) {}
  void Line(std::string_view workLine) {
    line_.clear();
    AppendListReportLine(line_, workLine);
    writer_.WriteLine(line_);
  }

 private:
  TextWriter& writer_;
  std::string line_;
};

}  // namespace

DuplicateCounts SearchDuplicates(Program& program, const FinderOptions& options,
                                 long long workFileTitleCount) {
  SectionScope scope(program, kSearchSection);
  PlainFrame(program);
  program.screen.PrintLine();
  program.screen.PrintLine();
  program.screen.Print("Finding duplicates:");

  ChunkedLineReader sorted(program.files.Open(kSortedWorkFileName, OpenMode::kRead));
  TextWriter report(program.files.Open(program.state.outputPath + "DUPES.TXT", OpenMode::kWrite));
  for (const std::string& line : DuplicateReportHead(options)) report.WriteLine(line);
  ReportWriter group(report);
  bool subsets = options.IncludeSubsets();

  DuplicateCounts counts;
  std::string head;
  std::string_view line;
  // An empty work file (nothing gathered) gives no group and no title read.
  if (sorted.Next(line)) {
    head.assign(line);
    counts.titlesRead = 1;
  }
  SearchScreen screen(program, workFileTitleCount);
  screen.DrawLabels();
  char lastTitle[kTitleWidth];
  bool hasLast = false;
  while (!sorted.AtEnd()) {
    screen.Update(head, lastTitle, hasLast, counts.titlesRead, counts.duplicatesFound);
    sorted.Next(line);
    ++counts.titlesRead;
    CopyTitle(line, lastTitle);
    hasLast = true;
    if (!LinesMatch(head, line, subsets)) {
      head.assign(line);
      continue;
    }
    // Every further line is compared with the group's first line, not with the one before.
    group.Line(head);
    bool more = true;
    do {
      group.Line(line);
      ++counts.duplicatesFound;
      if (!sorted.Next(line)) {
        more = false;
        break;
      }
      ++counts.titlesRead;
      CopyTitle(line, lastTitle);
    } while (LinesMatch(head, line, subsets));
    report.WriteLine(" ");
    if (!more) break;
    head.assign(line);
  }
  screen.Finish();
  report.WriteLine(DuplicateReportEnd(counts.duplicatesFound));
  report.Close();
  sorted.Close();
  return counts;
}

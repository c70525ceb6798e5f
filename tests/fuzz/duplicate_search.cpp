// Sorted lines of any bytes searched for duplicates (with or without the subset rule) against a
// plain walk of the lines by the match rule: read from a sorted file as they stand, and held as
// entries by the sort, which must give the report, counters and last screen figures of the walk
// over the lines in sorted order.
//
// Input: flags, a byte not used, then the sorted work file, which may be doubled so that runs of
// equal keys grow.
#include "duplicate_search.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "gmlw_options.h"
#include "formats.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "fuzz_target.h"
#include "gmlw_profile.h"
#include "list_line_model.h"
#include "match_rule.h"
#include "memory_file_system.h"
#include "program.h"
#include "report_head.h"
#include "scripted_run.h"
#include "scripted_terminal.h"
#include "sorted_file.h"
#include "string_lines.h"
#include "worker_pool.h"

namespace {

std::string TrimmedKey(const std::string& line) {
  std::string key = line.substr(0, 60);
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

// Equal keys, blanks included; with subsets, the trimmed key of either anywhere in the other
// whole line, where neither key is blank.
bool Matches(const std::string& head, const std::string& line, bool subsets) {
  if (head.substr(0, 60) == line.substr(0, 60)) return true;
  if (!subsets) return false;
  std::string headKey = TrimmedKey(head), lineKey = TrimmedKey(line);
  if (headKey.empty() || lineKey.empty()) return false;
  return head.find(lineKey) != std::string::npos || line.find(headKey) != std::string::npos;
}

// What the screen shows after the last update: the head's title, the title of the line read
// last, and the two counters.
struct Shown {
  bool updated = false;
  std::string head, last;
  long long titlesRead = 0, duplicates = 0;
};

struct Expected {
  std::string groups;
  DuplicateCounts counts;
  Shown shown;
};

std::string Title(const std::string& line) {
  std::string title = ModelColumns(line, 61, 120);
  title.resize(60, ' ');
  return title;
}

// The search walked line by line: a line that matches the head opens a group, which takes every
// further line that matches the group's first; the first that does not is the next head.
Expected Search(const std::vector<std::string>& lines, bool subsets) {
  Expected e;
  if (lines.empty()) return e;
  size_t n = lines.size(), i = 1;
  std::string head = lines[0], last;
  bool hasLast = false;
  e.counts.titlesRead = 1;
  auto group = [&](const std::string& line) { e.groups += ModelListLine(line) + "\r\n"; };
  while (i < n) {
    e.shown = {true, Title(head), hasLast ? Title(last) : "", e.counts.titlesRead,
               e.counts.duplicatesFound};
    std::string line = lines[i++];
    ++e.counts.titlesRead;
    last = line;
    hasLast = true;
    if (Matches(head, line, subsets)) {
      group(head);
      bool more = true;
      for (;;) {
        group(line);
        ++e.counts.duplicatesFound;
        if (i == n) {
          more = false;
          break;
        }
        line = lines[i++];
        ++e.counts.titlesRead;
        last = line;
        if (!Matches(head, line, subsets)) break;
      }
      e.groups += " \r\n";
      if (!more) break;
    }
    head = line;
  }
  return e;
}

double Share(long long count, long long total) {
  return total <= 0 ? 0 : float(count) * 100.0f / float(total);
}

// The bytes of a frame's row from a column on (1-based), for count columns.
std::string FrameText(const TextFrame& frame, int row, int column, size_t count) {
  std::string text;
  for (size_t c = size_t(column - 1); c < 80 && text.size() < count; ++c)
    text += char(frame[size_t(row - 1)][c].byte);
  return text;
}

void CheckScreen(const TextFrame& frame, const Shown& shown, long long total) {
  if (!shown.updated) {
    FUZZ_CHECK(FrameText(frame, 16, 42, 9) == std::string(9, ' '));
    return;
  }
  FUZZ_CHECK(FrameText(frame, 10, 14, 60) == shown.head);
  FUZZ_CHECK(FrameText(frame, 12, 14, 60) ==
             (shown.last.empty() ? std::string(60, ' ') : shown.last));
  auto at = [&](int row, std::string_view picture, double value) {
    std::string text = FormatPicture(picture, value);
    FUZZ_CHECK(FrameText(frame, row, 42, text.size()) == text);
  };
  at(16, "#,###,###", double(shown.titlesRead));
  at(17, "   ###.##%", Share(shown.titlesRead, total));
  at(19, "#,###,###", double(shown.duplicates));
  at(20, "   ###.##%", Share(shown.duplicates, total));
}

struct Run {
  DuplicateCounts counts;
  std::string report;
  TextFrame frame;
};

// The search over the lines as the sorted file holds them, or held by the sort.
Run SearchOnce(MemoryFileSystem& files, const GmlwOptions& options,
               const std::vector<std::string>& lines, bool held) {
  static const ProgramProfile profile = GmlwProfile();
  ScriptedTerminal terminal;
  Program program(profile, terminal, files);
  program.state.outputPath = ".\\";
  WorkerPool pool(2);
  StringLines source(lines);
  SortedFile file(files, "TMP001.SRT", lines.size());
  std::unique_ptr<SortedLines> sorted = held ? source.Sorted(files, pool) : nullptr;
  Run run;
  run.counts = SearchDuplicates(program, options, held ? *sorted : file, pool);
  run.report = *files.ReadFile("DUPES.TXT");
  run.frame = program.screen.Frame();
  return run;
}

void Check(const Run& run, const std::vector<std::string>& lines, const GmlwOptions& options) {
  Expected want = Search(lines, options.IncludeSubsets());
  std::string report;
  for (const std::string& line : DuplicateReportHead(options)) report += line + "\r\n";
  report += want.groups + DuplicateReportEnd(want.counts.duplicatesFound) + "\r\n";
  FUZZ_CHECK(run.report == report);
  FUZZ_CHECK(run.counts.titlesRead == want.counts.titlesRead);
  FUZZ_CHECK(run.counts.duplicatesFound == want.counts.duplicatesFound);
  CheckScreen(run.frame, want.shown, (long long)lines.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  unsigned flags = in.Byte();
  in.Byte();
  std::string piece = in.Rest();
  std::string sorted;
  unsigned copies = flags & 8 ? 2 : 1;
  for (unsigned i = 0; i < copies; ++i) sorted += piece;
  std::vector<std::string> lines = TextLines(sorted);
  GmlwOptions options{"N", "Y", flags & 16 ? "Y" : "N", "N", flags & 1 ? "Y" : "N", "x"};

  MemoryFileSystem files;
  files.WriteFile("TMP001.SRT", sorted);
  Check(SearchOnce(files, options, lines, false), lines, options);
  FUZZ_CHECK(files.ReadFile("TMP001.SRT") == sorted);
  std::sort(lines.begin(), lines.end());
  Check(SearchOnce(files, options, lines, true), lines, options);
  return 0;
}

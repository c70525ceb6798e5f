#include "exact_run_search.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "large_buffer.h"
#include "match_rule.h"
#include "search_screen.h"
#include "text_file.h"
#include "work_file_line.h"
#include "worker_pool.h"

namespace {

// Where a run of equal keys starts: the one-pass search updates its screen there, with that
// line as the head and as the line read last.
struct RunStart {
  long long line = 0;  // counted from 1
  long long duplicatesBefore = 0;
  std::array<char, kWorkTitleWidth> title{};
};

// Lines of a buffer, ended by CR LF, LF alone or CR alone. The text given always ends after a
// whole line end, or at the end of the file.
class Lines {
 public:
  Lines(const char* begin, const char* end) : at_(begin), end_(end) {}
  bool Next(std::string_view& line) {
    if (at_ == end_) return false;
    const void* lineFeed = std::memchr(at_, '\n', size_t(end_ - at_));
    const char* limit = lineFeed ? static_cast<const char*>(lineFeed) : end_;
    const void* carriageReturn = std::memchr(at_, '\r', size_t(limit - at_));
    const char* stop = carriageReturn ? static_cast<const char*>(carriageReturn) : limit;
    line = {at_, size_t(stop - at_)};
    at_ = stop;
    if (at_ != end_ && *at_++ == '\r' && at_ != end_ && *at_ == '\n') ++at_;
    return true;
  }
  const char* Position() const { return at_; }

 private:
  const char* at_;
  const char* end_;
};

// The search of one piece, which starts where a run starts and ends where one ends.
struct Piece {
  const char* begin = nullptr;
  const char* end = nullptr;
  std::string report;
  long long lines = 0, duplicates = 0;
  int runStarts = 0;
  RunStart previousStart, lastStart;  // numbered within the piece

  void Search() {
    report.clear();
    lines = duplicates = 0;
    runStarts = 0;
    Lines text(begin, end);
    std::string_view line, head;
    const char* runBegin = nullptr;
    long long runLength = 0;
    while (text.Next(line)) {
      ++lines;
      if (runLength > 0 && LinesMatch(head, line, false)) {
        ++runLength;
        continue;
      }
      EndRun(runBegin, runLength);
      head = line;
      runBegin = line.data();
      runLength = 1;
      previousStart = lastStart;
      lastStart.line = lines;
      lastStart.duplicatesBefore = duplicates;
      CopyWorkLineTitle(line, lastStart.title.data());
      ++runStarts;
    }
    EndRun(runBegin, runLength);
  }

  void EndRun(const char* runBegin, long long runLength) {
    if (runLength < 2) return;
    Lines run(runBegin, end);
    std::string_view line;
    for (long long i = 0; i < runLength && run.Next(line); ++i) {
      AppendListReportLine(report, line);
      report.append("\r\n");
    }
    report.append(" \r\n");
    duplicates += runLength - 1;
  }
};

// The text from a line start: is `at` the start of a line, given the text before it?
bool IsLineStart(const char* text, const char* at) {
  if (at == text) return true;
  char before = at[-1];
  return before == '\n' || (before == '\r' && *at != '\n');
}

// The first line start at or after at, before end (end if none).
const char* LineStartFrom(const char* text, const char* at, const char* end) {
  if (IsLineStart(text, at)) return at;
  while (at != end && *at != '\r' && *at != '\n') ++at;
  if (at != end && *at++ == '\r' && at != end && *at == '\n') ++at;
  return at;
}

// The first start of a line at or after `from` whose key differs from the line's before it;
// end when there is none. Lines before end are whole.
const char* RunStartFrom(const char* text, const char* from, const char* end) {
  Lines lines(LineStartFrom(text, from, end), end);
  std::string_view previous, line;
  if (!lines.Next(previous)) return end;
  for (const char* start = lines.Position(); lines.Next(line); start = lines.Position()) {
    if (!LinesMatch(previous, line, false)) return start;
    previous = line;
  }
  return end;
}

// The last run start after the beginning of text and before end (text when there is none).
const char* LastRunStart(const char* text, const char* end) {
  size_t back = size_t(64) << 10;
  for (;;) {
    const char* from = size_t(end - text) > back ? end - back : text;
    const char* found = text;
    for (const char* at = RunStartFrom(text, from, end); at != end;
         at = RunStartFrom(text, at, end))
      found = at;
    if (found != text || from == text) return found;
    back *= 4;
  }
}

class RunTracker {
 public:
  void Add(const Piece& piece, long long linesBefore, long long duplicatesBefore) {
    if (piece.runStarts >= 2) {
      previous_ = Global(piece.previousStart, linesBefore, duplicatesBefore);
      hasPrevious_ = true;
    } else if (piece.runStarts == 1 && hasLast_) {
      previous_ = last_;
      hasPrevious_ = true;
    }
    if (piece.runStarts >= 1) {
      last_ = Global(piece.lastStart, linesBefore, duplicatesBefore);
      hasLast_ = true;
    }
  }
  // The one-pass search updates its screen at every run start that has a line after it.
  const RunStart* LastUpdate(long long totalLines) const {
    if (hasLast_ && last_.line < totalLines) return &last_;
    if (hasPrevious_) return &previous_;
    return nullptr;
  }

 private:
  static RunStart Global(RunStart start, long long linesBefore, long long duplicatesBefore) {
    start.line += linesBefore;
    start.duplicatesBefore += duplicatesBefore;
    return start;
  }
  RunStart last_, previous_;
  bool hasLast_ = false, hasPrevious_ = false;
};

void ShowUpdate(SearchScreen& screen, const RunStart& start) {
  // At the first line nothing has been read after the head yet.
  screen.Update(start.title.data(), start.line > 1 ? start.title.data() : nullptr, start.line,
                start.duplicatesBefore);
}

}  // namespace

DuplicateCounts ExactRunSearch(const SortedTextRead& read, std::uint64_t textBytes,
                               TextWriter& report, SearchScreen& screen, WorkerPool& pool,
                               size_t windowBytes) {
  size_t pieceCount = size_t(pool.Size()) * 2;
  std::vector<Piece> pieces(pieceCount);
  // A small text needs no more than itself. The window's pages are mapped in at once: touching
  // fresh memory page by page costs more than the search.
  if (windowBytes > textBytes + 1) windowBytes = size_t(textBytes + 1);
  LargeBuffer window(windowBytes < 4096 ? 4096 : windowBytes);
  size_t used = 0;
  bool atEnd = false;
  DuplicateCounts counts;
  RunTracker tracker;
  while (!atEnd || used > 0) {
    if (used == window.size()) {
      // A run longer than the window.
      LargeBuffer larger(window.size() * 2);
      std::memcpy(larger.data(), window.data(), used);
      window = std::move(larger);
    }
    if (!atEnd) {
      size_t got = read(window.data() + used, window.size() - used);
      used += got;
      if (got < window.size() - (used - got)) atEnd = true;
    }
    const char* text = window.data();
    const char* end = text + used;
    // Before the end of the file only whole runs are searched; a CR at the very end may have
    // its LF still to come.
    if (!atEnd) {
      const char* lastEnd = end;
      if (lastEnd != text && lastEnd[-1] == '\r') --lastEnd;
      while (lastEnd != text && lastEnd[-1] != '\r' && lastEnd[-1] != '\n') --lastEnd;
      end = LastRunStart(text, lastEnd);
      if (end == text) continue;
    }
    for (size_t i = 0; i < pieceCount; ++i) {
      Piece& piece = pieces[i];
      piece.begin = i == 0 ? text : pieces[i - 1].end;
      piece.end = i + 1 == pieceCount
                      ? end
                      : RunStartFrom(text, text + size_t(end - text) * (i + 1) / pieceCount, end);
      if (piece.end < piece.begin) piece.end = piece.begin;
    }
    pool.Run(pieceCount, [&](size_t i) { pieces[i].Search(); });
    for (const Piece& piece : pieces) {
      report.Write(piece.report);
      tracker.Add(piece, counts.titlesRead, counts.duplicatesFound);
      counts.titlesRead += piece.lines;
      counts.duplicatesFound += piece.duplicates;
    }
    if (const RunStart* start = tracker.LastUpdate(counts.titlesRead + (atEnd ? 0 : 1)))
      ShowUpdate(screen, *start);
    size_t searched = size_t(end - text);
    std::memmove(window.data(), window.data() + searched, used - searched);
    used -= searched;
  }
  if (const RunStart* start = tracker.LastUpdate(counts.titlesRead)) ShowUpdate(screen, *start);
  return counts;
}

/*
 * Keeps at most one step line open on the error stream and closes it before writing anything else.
 * ReportStep leaves its line open only on a terminal, and ReportProgress redraws that line from
 * step_, so elsewhere it does nothing. The other reports and Finish go through EndLine first,
 * which returns at once when no line is open.
 */
#include "batch_terminal.h"

#include <chrono>
#include <cstdio>

#include "printable_text.h"

namespace {

constexpr double kPercentInterval = 0.25;
// The separating space, seven columns from %7.2f and the percent sign: 1 + 7 + 1 = 9.
constexpr size_t kPercentWidth = 9;  // " 100.00%"

}  // namespace

BatchTerminal::BatchTerminal(OutputStreams& streams, bool errIsTerminal)
    : streams_(streams), errIsTerminal_(errIsTerminal) {}

double BatchTerminal::Clock() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void BatchTerminal::Finish() {
  EndLine();
  delivered_ = streams_.Finish();
}

void BatchTerminal::ReportStep(const std::string& line) {
  EndLine();
  step_ = streams_.Name() + ": " + PrintableText(line);
  streams_.Err(step_);
  if (errIsTerminal_) {
    lineOpen_ = true;
    // Negative means no percentage shown yet: the first one skips the interval test, and EndLine
    // has nothing to blank.
    shownAt_ = -1;
    streams_.FlushErr();
  } else {
    streams_.Err("\n");
  }
}

void BatchTerminal::ReportProgress(double percent) {
  if (!lineOpen_) return;
  double now = Clock();
  if (shownAt_ >= 0 && now - shownAt_ < kPercentInterval) return;
  shownAt_ = now;
  char figure[32];
  std::snprintf(figure, sizeof figure, "%7.2f%%", percent);  // fits in kPercentWidth
  streams_.Err("\r" + step_ + ' ' + figure);
  streams_.FlushErr();
}

void BatchTerminal::ReportSummary(const std::string& line) {
  EndLine();
  streams_.Out(PrintableText(line) + '\n');
}

void BatchTerminal::ReportFailure(const std::string& line) {
  EndLine();
  streams_.Err(streams_.Name() + ": " + PrintableText(line) + '\n');
}

void BatchTerminal::EndLine() {
  if (!lineOpen_) return;
  // A percentage is only a sign of life while the step runs: the finished step's line is left
  // without it.
  if (shownAt_ >= 0) streams_.Err("\r" + step_ + std::string(kPercentWidth, ' '));
  streams_.Err("\n");
  streams_.FlushErr();
  lineOpen_ = false;
}

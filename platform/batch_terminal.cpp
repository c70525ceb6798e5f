/*
 * Prints a batch run's reports as lines; on a terminal a step's line stays open for ReportProgress
 * to rewrite, until the next step, summary, failure or Finish closes it through EndLine.
 */
#include "batch_terminal.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "printable_text.h"

namespace {

constexpr double kPercentInterval = 0.25;
constexpr size_t kPercentWidth = 9;  // " 100.00%"

}  // namespace

BatchTerminal::BatchTerminal(std::ostream& out, std::ostream& err, bool errIsTerminal)
    : out_(out), err_(err), errIsTerminal_(errIsTerminal) {}

double BatchTerminal::Clock() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void BatchTerminal::Finish() {
  EndLine();
  out_.flush();
  err_.flush();
}

void BatchTerminal::ReportStep(const std::string& line) {
  EndLine();
  step_ = PrintableText(line);
  err_ << step_;
  if (errIsTerminal_) {
    lineOpen_ = true;
    // Negative means no percentage is on this line yet, so the first ReportProgress writes at once
    // and EndLine has nothing to blank out.
    shownAt_ = -1;
    err_.flush();
  } else {
    err_ << '\n';
  }
}

void BatchTerminal::ReportProgress(double percent) {
  if (!lineOpen_) return;
  double now = Clock();
  // After a figure at 10.00 s, a call at 10.20 s is dropped and one at 10.25 s is written.
  if (shownAt_ >= 0 && now - shownAt_ < kPercentInterval) return;
  shownAt_ = now;
  char figure[32];
  std::snprintf(figure, sizeof figure, "%7.2f%%", percent);  // fits in kPercentWidth
  err_ << '\r' << step_ << ' ' << figure << std::flush;
}

void BatchTerminal::ReportSummary(const std::string& line) {
  EndLine();
  out_ << PrintableText(line) << '\n';
}

void BatchTerminal::ReportFailure(const std::string& line) {
  EndLine();
  err_ << PrintableText(line) << '\n';
}

void BatchTerminal::EndLine() {
  if (!lineOpen_) return;
  // A percentage is only a sign of life while the step runs: the finished step's line is left
  // without it.
  if (shownAt_ >= 0) err_ << '\r' << step_ << std::string(kPercentWidth, ' ');
  err_ << '\n' << std::flush;
  // Makes a repeated EndLine do nothing and later percentages be ignored until another step opens
  // a line.
  lineOpen_ = false;
}

#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "terminal.h"

// The terminal of a batch run: no screen and no keys. Each step, and each folder of a step, is
// one line on the error stream; when that stream is a terminal, the step's percentage follows
// on the same line, rewritten in place at most four times a second. The summary goes to the
// output stream, a failure's lines to the error stream.
class BatchTerminal : public Terminal {
 public:
  BatchTerminal(std::ostream& out, std::ostream& err, bool errIsTerminal);
  // On standard output and standard error. Ctrl-C, termination, hang-up and quit end the
  // process at once with 128 + the signal's number (interrupts wait while an index is swapped).
  static std::unique_ptr<BatchTerminal> OpenStandard();

  void Present(const TextFrame&) override {}
  // Nothing may wait for a key here: a prompt gets ESC, as if the user had left.
  std::string PollKey(int) override { return keys::kEsc; }
  double Clock() override;
  void Finish() override;

  bool HasScreen() const override { return false; }
  void ReportStep(const std::string& line) override;
  void ReportProgress(double percent) override;
  void ReportSummary(const std::string& line) override;
  void ReportFailure(const std::string& line) override;

 private:
  // Ends the step's line when its percentage is still being rewritten.
  void EndLine();

  std::ostream& out_;
  std::ostream& err_;
  bool errIsTerminal_;
  std::string step_;
  bool lineOpen_ = false;
  double shownAt_ = -1;
};

#pragma once

#include <memory>
#include <string>

#include "output_streams.h"
#include "terminal.h"

// The terminal of a batch run: no screen and no keys. Each step, and each folder of a step, is
// one line on the error stream; when that stream is a terminal, the step's percentage follows
// on the same line, rewritten in place at most four times a second. The summary goes to the
// output stream, a failure's lines to the error stream. Every line on the error stream begins
// with the program's name, so that in a mail or a log mixing several programs each line says
// whose it is.
class BatchTerminal : public Terminal {
 public:
  // The streams must outlive the terminal.
  BatchTerminal(OutputStreams& streams, bool errIsTerminal);
  // On the process's standard streams. Ctrl-C, termination, hang-up, quit and a closed pipe end
  // the process at once with 128 + the signal's number (interrupts wait while an index is
  // swapped).
  static std::unique_ptr<BatchTerminal> OpenStandard(OutputStreams& streams);

  void Present(const TextFrame&) override {}
  // Nothing may wait for a key here: a prompt gets ESC, as if the user had left.
  std::string PollKey(int) override { return keys::kEsc; }
  double Clock() override;
  void Finish() override;
  bool WroteEverything() const override { return delivered_; }

  bool HasScreen() const override { return false; }
  void ReportStep(const std::string& line) override;
  void ReportProgress(double percent) override;
  void ReportSummary(const std::string& line) override;
  void ReportFailure(const std::string& line) override;

 private:
  // Ends the step's line when its percentage is still being rewritten.
  void EndLine();

  OutputStreams& streams_;
  bool errIsTerminal_;
  std::string step_;
  bool lineOpen_ = false;
  double shownAt_ = -1;
  bool delivered_ = true;
};

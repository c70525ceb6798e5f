#pragma once

#include <string>

#include "text_frame.h"

// The console the programs run on: a text screen, a keyboard that is polled, and a clock.
class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the frame (the backend sends only what changed).
  virtual void Present(const TextFrame& frame) = 0;

  // Waits up to timeoutMs for a key. Returns "" when none came, one character for an ordinary
  // key, or NUL followed by the scan code for an extended key.
  virtual std::string PollKey(int timeoutMs) = 0;

  // Seconds since midnight, with fractions.
  virtual double Clock() = 0;

  // The program has ended; the last presented frame stays readable.
  virtual void Finish() {}

  // A terminal without a screen (a batch run) shows no frame and has no keys. The run tells it
  // instead what it does and what came of it; a terminal with a screen ignores all of these.
  virtual bool HasScreen() const { return true; }
  // A step, or the next folder of a step, begins.
  virtual void ReportStep(const std::string& /*line*/) {}
  // How far the current step has come, 0 to 100; called often.
  virtual void ReportProgress(double /*percent*/) {}
  // One line of the closing summary.
  virtual void ReportSummary(const std::string& /*line*/) {}
  // One line of what made the run fail.
  virtual void ReportFailure(const std::string& /*line*/) {}
};

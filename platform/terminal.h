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
};

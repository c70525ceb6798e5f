#pragma once

#include <string>
#include <string_view>

#include "text_frame.h"

// The key strings every terminal hands to the programs: one character for an ordinary key, or
// NUL followed by the scan code for an extended key.
namespace keys {
inline std::string Extended(int scanCode) {
  return std::string(1, '\0') + char(scanCode);
}
inline const std::string kUp = Extended(72), kDown = Extended(80), kLeft = Extended(75),
                         kRight = Extended(77), kHome = Extended(71), kEnd = Extended(79),
                         kPgUp = Extended(73), kPgDn = Extended(81), kIns = Extended(82),
                         kDel = Extended(83), kShiftTab = Extended(15);
// F1 to F10.
inline std::string F(int n) {
  return Extended(58 + n);
}
inline const std::string kEsc = "\x1b", kEnter = "\r", kTab = "\t", kBackspace = "\b";

// A paste the terminal marked as one: NUL, a byte no scan code has, then the pasted text (its
// printable ASCII characters only). A screen that takes no paste ignores it.
inline std::string Pasted(std::string_view text) {
  return std::string("\0\xff", 2).append(text);
}
inline bool IsPaste(std::string_view key) {
  return key.size() >= 2 && key[0] == '\0' && key[1] == '\xff';
}
inline std::string_view PastedText(std::string_view key) {
  return key.substr(2);
}
}  // namespace keys

// The console the programs run on: a text screen, a keyboard that is polled, and a clock.
class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the frame (the backend sends only what changed).
  virtual void Present(const TextFrame& frame) = 0;

  // Waits up to timeoutMs for a key. Returns "" when none came, or one of the key strings
  // above (any character for an ordinary key, or a paste).
  virtual std::string PollKey(int timeoutMs) = 0;

  // Seconds since midnight, with fractions.
  virtual double Clock() = 0;

  // Throws away every key typed so far and not yet read, so nothing typed before a question
  // was shown can answer it.
  virtual void DiscardTypedKeys() {}

  // The program has ended; the last presented frame stays readable and keys typed ahead are
  // thrown away.
  virtual void Finish() {}
  // After Finish: false when some of what the run wrote for its user was lost (a full disk, a
  // closed stream, an error of the device); the terminal has said so where it could.
  virtual bool WroteEverything() const { return true; }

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

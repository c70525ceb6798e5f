#pragma once

#include <memory>
#include <string>

#include "terminal.h"

// The real terminal, through ncursesw for the output and a decoder of its own for the keys.
// The 80 x 25 screen is drawn at the top left; every byte is shown as its code page 437 glyph;
// colours are DOS numbers (8..15 bright, 16 added: blink), or bold, reverse and blink where
// the terminal has no colours or NO_COLOR is set. A terminal smaller than the screen shows a
// request to enlarge it, and keys typed while it shows do nothing. A thread of its own repaints
// the last frame whenever the terminal is resized, whatever the program is busy with.
// End of input or an input error on the terminal ends the program as a hang-up does.
class CursesTerminal : public Terminal {
 public:
  // nullptr, with *problem set, when there is no usable terminal.
  static std::unique_ptr<CursesTerminal> Open(std::string* problem);
  ~CursesTerminal() override;

  void Present(const TextFrame& frame) override;
  std::string PollKey(int timeoutMs) override;
  double Clock() override;
  void DiscardTypedKeys() override;
  void Finish() override;

  struct State;

 private:
  CursesTerminal() = default;
  std::unique_ptr<State> state_;
};

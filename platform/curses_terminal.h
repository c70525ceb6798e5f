#pragma once

#include <memory>
#include <string>

#include "terminal.h"

// The real terminal, through ncursesw. The 80 x 25 screen is drawn at the top left; every byte
// is shown as its code page 437 glyph; colours are DOS numbers (8..15 bright, 16 added: blink);
// keys arrive as the programs' key strings.
// The key string for what curses read: isFunctionKey when it was a KEY_ code. Arrows, Home,
// End, PgUp, PgDn, Ins, Del, Shift-TAB and F1..F10 become NUL + scan code; Backspace (127, 8 or
// KEY_BACKSPACE) is 8; Enter is 13; other characters are their code page 437 byte, or "" when
// the code page has none.
std::string CursesKeyString(bool isFunctionKey, unsigned code);

class CursesTerminal : public Terminal {
 public:
  // nullptr, with *problem set, when there is no usable terminal.
  static std::unique_ptr<CursesTerminal> Open(std::string* problem);
  ~CursesTerminal() override;

  void Present(const TextFrame& frame) override;
  std::string PollKey(int timeoutMs) override;
  double Clock() override;
  void Finish() override;

 private:
  CursesTerminal() = default;
  void Draw();
  short PairFor(int foreground, int background);
  struct State;
  std::unique_ptr<State> state_;
};

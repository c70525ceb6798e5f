#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "terminal.h"

// One key event of the Windows console, as ReadConsoleInputW reports it.
struct ConsoleKey {
  std::uint16_t virtualKey = 0;
  char16_t character = 0;       // the typed character, 0 for none
  std::uint32_t modifiers = 0;  // the console's control-key state bits below
};
namespace console_modifier {
constexpr std::uint32_t kRightAlt = 0x1, kLeftAlt = 0x2, kRightCtrl = 0x4, kLeftCtrl = 0x8,
                        kShift = 0x10;
}

// The key string for a key event: arrows, Home, End, PgUp, PgDn, Ins, Del and F1..F10 become
// NUL + scan code whatever the modifiers, Shift-TAB too; Enter (the keypad's as well) is 13,
// Backspace 8, ESC 27; a character is its code page 437 byte. Alt with a character, keys that
// give neither, and characters the code page lacks give "".
std::string ConsoleKeyString(const ConsoleKey& key);

// The Windows console. The programs draw in a screen buffer of their own, so the console's
// previous contents, cursor and modes come back untouched at the end, with the final screen
// written below them; the 80 x 25 screen sits at the top left of the window, every byte shown
// as its code page 437 glyph, colours as the console's attributes (the same numbers as DOS). A
// window smaller than the screen shows a request to enlarge it; while it shows, keys but ESC do
// nothing.
class WindowsConsoleTerminal : public Terminal {
 public:
  // nullptr, with *problem set, when standard input and output are not a console.
  static std::unique_ptr<WindowsConsoleTerminal> Open(std::string* problem);
  ~WindowsConsoleTerminal() override;

  void Present(const TextFrame& frame) override;
  std::string PollKey(int timeoutMs) override;
  double Clock() override;
  void DiscardTypedKeys() override;
  void Finish() override;

 private:
  WindowsConsoleTerminal() = default;
  struct State;
  std::unique_ptr<State> state_;
};

/*
 * Waits for keys by polling Program::ReadKey, which shows the screen before each poll, so text
 * printed here appears without a separate Show. The blinking cursor lives in the run state:
 * StartBlink must fill it before ReadKeyBlinking toggles it between empty polls.
 */
#include "prompt.h"

#include "closing_step.h"
#include "program.h"

std::string WaitForKey(Program& program, Paste paste) {
  for (;;) {
    std::string key = program.ReadKey(paste);
    if (!key.empty()) return key;
  }
}

bool ContinueOrEscape(Program& program) {
  program.Colours(program.state.colours.highlight);
  program.screen.Locate(24, 18);
  program.screen.Print("Press any key to continue or <ESCAPE> to abort . . .");
  program.Colours(program.state.colours.normal);
  program.screen.Locate(1, 1);
  std::string key = WaitForKey(program);
  // WaitForKey never returns an empty string, so back() is valid; only the key's last byte is
  // compared.
  return static_cast<unsigned char>(key.back()) != 27;
}

void WaitOrAbort(Program& program) {
  if (!ContinueOrEscape(program)) Abort(program);
}

void StartBlink(Program& program, int row, int column, std::string shown, std::string hidden) {
  BlinkState& b = program.state.blink;
  b.row = row;
  b.column = column;
  b.shown = std::move(shown);
  b.hidden = std::move(hidden);
  // Nothing is printed here; the first toggle, over 0.15 seconds later, writes the text passed as
  // hidden.
  b.lastToggle = program.terminal.Clock();
}

void BlinkCursor(Program& program) {
  BlinkState& b = program.state.blink;
  double now = program.terminal.Clock();
  // After midnight the clock starts again from 0; the blink must not stop there.
  if (now - b.lastToggle <= 0.15 && now >= b.lastToggle) return;
  b.lastToggle = now;
  std::swap(b.shown, b.hidden);
  int textField = program.profile.TextField();
  // TextField gives 0 when the profile has no text field, so 0 must not match currentField.
  bool highlight = textField != 0 && program.state.currentField == textField;
  int fg = program.screen.Foreground(), bg = program.screen.Background();
  if (highlight) program.Colours(program.state.colours.highlight);
  program.screen.Locate(b.row, b.column);
  program.screen.Print(b.shown);
  if (highlight)
    program.Colours(program.state.colours.normal);
  else
    program.screen.SetColours(fg, bg);
}

std::string ReadKeyBlinking(Program& program, Paste paste) {
  for (;;) {
    std::string key = program.ReadKey(paste);
    if (!key.empty()) return key;
    BlinkCursor(program);
  }
}

#pragma once

#include <string>

#include "keys.h"

struct Program;

// Polls until a key arrives (no cursor blinking) and returns it.
std::string WaitForKey(Program& program, Paste paste = Paste::kIgnored);
// The prompt at row 24, then a key: true for any key but ESC, false for ESC.
bool ContinueOrEscape(Program& program);
// The prompt at row 24; returns after any key but ESC. ESC aborts the run (settings saved,
// PlainFrame, end).
void WaitOrAbort(Program& program);
// One step of the blinking cursor: every 0.15 seconds the two texts are swapped and the shown
// one written at the cursor position.
void BlinkCursor(Program& program);
// Sets the blinking cursor up at a position with its two texts; the blink starts now.
void StartBlink(Program& program, int row, int column, std::string shown, std::string hidden);
// Polls for a key, blinking the cursor between polls.
std::string ReadKeyBlinking(Program& program, Paste paste = Paste::kIgnored);

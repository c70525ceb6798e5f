#pragma once

class InputDecoder;

// What terminfo says of a terminal type.
enum class TerminalTypeFit { kUnknown, kCannotPlaceCursor, kUsable };

// Looks the terminal type up in terminfo and, when it is usable, teaches the decoder the key
// sequences its entry names (cursor, editing and function keys, Backspace, keypad Enter,
// Shift-TAB).
TerminalTypeFit LearnTerminalType(InputDecoder& decoder, const char* terminalType);

#pragma once

class InputDecoder;

// Teaches the decoder the key sequences that the terminfo entry of a terminal type names
// (cursor, editing and function keys, Backspace, keypad Enter, Shift-TAB). Returns false when
// terminfo does not know the type.
bool DefineTerminfoKeys(InputDecoder& decoder, const char* terminalType);

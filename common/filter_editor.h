#pragma once

#include <string_view>

struct Program;

// The characters the title sorter's filter field takes: blanks, punctuation and symbols.
bool IsFilterCharacter(unsigned char c);

// Edits the text field (the current field) starting from the filter character just typed: the
// old text is replaced, characters are only appended, and a key of the key table ends the
// editing. Returns the key code to act on next: the ending key's code (TAB for ENTER), or TAB
// when the field was filled.
int FilterEditor(Program& program, std::string_view firstKey);

#pragma once

#include <string>
#include <string_view>

struct Program;

// The characters the title sorter's filter field takes: blanks, punctuation and symbols.
bool IsFilterCharacter(unsigned char c);

// What a key types into the filter field: its character if the field takes it, or those of a
// paste that it takes.
std::string FilterCharactersOf(std::string_view key);

// Edits the text field (the current field) starting from a key that types filter characters:
// the old text is replaced, characters are only appended, and a key of the key table ends the
// editing (a paste only types). Returns the key code to act on next: the ending key's code (TAB
// for ENTER), or TAB when the field was filled.
int FilterEditor(Program& program, std::string_view firstKey);

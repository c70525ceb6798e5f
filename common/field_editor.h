#pragma once

#include <string>
#include <string_view>

struct Program;

// The single-line editor of the path screen's fields. It draws on the screen as keys arrive;
// storing the text is the caller's business when the cursor leaves the field.
struct FieldEditor {
  std::string text;
  bool firstKey = true;  // the next printable key replaces the whole text
  int startColumn = 24;
  int row = 9;
  int column = 24;  // always startColumn + the length of text
};

// Sets the editor up on a field holding storedValue.
void EnterField(FieldEditor& editor, std::string storedValue, int row, int startColumn);

struct EditOutcome {
  bool consumed;  // the editor took the key
  int keyIndex;   // otherwise the key's KeyIndex, a command for the screen
};

// One key, already upper-cased. Printable keys (codes 32 to 124) edit the text; Backspace
// removes a character while there is one; everything else is a command for the screen. A paste
// types its printable characters as keys would, as far as the field takes them, and is never a
// command.
EditOutcome EditKey(Program& program, FieldEditor& editor, std::string_view key);

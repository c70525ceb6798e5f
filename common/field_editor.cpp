#include "field_editor.h"

#include "keys.h"
#include "program.h"

namespace {

// Past this column a field takes no more characters.
constexpr int kLastTypedColumn = 74;
// A field is blanked up to here when its text is replaced.
constexpr int kFieldEndColumn = 76;
// The path screen's banner row, cleared as soon as the user starts typing anew.
constexpr int kMessageRow = 3, kMessageColumn = 6, kMessageWidth = 73;

void WriteAt(Program& program, int row, int column, std::string_view text) {
  program.screen.Locate(row, column);
  program.screen.Print(text);
}

bool IsPrintable(unsigned char c) {
  return c >= 32 && c <= 124;
}

}  // namespace

void EnterField(FieldEditor& editor, std::string storedValue, int row, int startColumn) {
  editor.text = std::move(storedValue);
  editor.firstKey = true;
  editor.startColumn = startColumn;
  editor.row = row;
  editor.column = startColumn + int(editor.text.size());
}

EditOutcome EditKey(Program& program, FieldEditor& editor, std::string_view key) {
  if (keys::IsPaste(key)) {
    for (char c : keys::PastedText(key))
      if (IsPrintable(static_cast<unsigned char>(c))) EditKey(program, editor, {&c, 1});
    return {true, key_index::kNone};
  }
  WriteAt(program, editor.row, editor.column, " ");
  auto first = static_cast<unsigned char>(key.empty() ? 0 : key.front());
  if (!IsPrintable(first)) {
    int index = KeyIndex(program.state.keyTable, key);
    if (index != key_index::kBackspace || editor.text.empty()) return {false, index};
    editor.firstKey = false;
    editor.text.pop_back();
    --editor.column;
    WriteAt(program, editor.row, editor.column, " ");
    return {true, index};
  }
  if (editor.firstKey) {
    editor.firstKey = false;
    editor.text.clear();
    WriteAt(program, editor.row, editor.startColumn,
            std::string(size_t(kFieldEndColumn - editor.startColumn + 1), ' '));
    WriteAt(program, kMessageRow, kMessageColumn, std::string(kMessageWidth, ' '));
    editor.column = editor.startColumn;
  }
  if (editor.column <= kLastTypedColumn) {
    editor.text += char(first);
    WriteAt(program, editor.row, editor.column, std::string(1, char(first)));
    ++editor.column;
  }
  return {true, key_index::kNone};
}

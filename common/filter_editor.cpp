/*
 * Edits the filter field in place on the screen: each key or paste is reduced to the characters
 * the field takes and appended, until 15 are there or a key of the key table ends it. The option
 * value is stored only then.
 */
#include "filter_editor.h"

#include <string>

#include "program.h"
#include "prompt.h"

namespace {

constexpr size_t kFilterWidth = 15;
constexpr int kTab = 9, kEnter = 13;

}  // namespace

bool IsFilterCharacter(unsigned char c) {
  return (c >= 32 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
         (c >= 123 && c <= 126);
}

std::string FilterCharactersOf(std::string_view key) {
  std::string out;
  for (char c : keys::IsPaste(key) ? keys::PastedText(key) : key.substr(0, 1))
    if (IsFilterCharacter(static_cast<unsigned char>(c))) out += c;
  return out;
}

int FilterEditor(Program& program, std::string_view firstKey) {
  RunState& s = program.state;
  const FieldPosition& at = s.fieldPositions[size_t(s.currentField - 1)];
  std::string& value = s.optionValues[size_t(s.currentField - 1)];
  Screen& screen = program.screen;
  std::string text = FilterCharactersOf(firstKey).substr(0, kFilterWidth);
  screen.Locate(at.row, at.column);
  screen.Print(std::string(kFilterWidth, ' '));
  int pending = 0;
  while (text.size() < kFilterWidth) {
    program.Colours(s.colours.highlight);
    screen.Locate(at.row, at.column);
    screen.Print(text + "_");
    std::string key = WaitForKey(program, Paste::kTyped);
    text = (text + FilterCharactersOf(key)).substr(0, kFilterWidth);
    // A paste is not looked up in the key table, but it can still end the editing by filling the
    // field.
    if (keys::IsPaste(key)) continue;
    // ESC (index 0) is not looked for: it does nothing while the text is edited.
    auto code = std::uint16_t(static_cast<unsigned char>(key.back()));
    for (size_t i = 1; i < s.keyTable.size(); ++i) {
      if (s.keyTable[i] != code) continue;
      // The padding also makes the loop condition false: "AB" is stored with 13 blanks after it.
      text.resize(kFilterWidth, ' ');
      pending = code == kEnter ? kTab : code;
      break;
    }
  }
  // No ending key was met: the text reached 15 characters, perhaps already with firstKey.
  if (pending == 0) pending = kTab;
  value = text;
  program.Colours(s.colours.normal);
  return pending;
}

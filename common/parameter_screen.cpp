/*
 * Shows the option fields and turns keys into option values until the user starts, aborts or asks
 * for the paths. ParameterScreen draws when its redraw flag is set, reads one key and acts on it;
 * in the text field, filter characters go to FilterEditor first, and the code it returns is then
 * handled like a key. Values go straight into optionValues, so leaving the screen needs no commit.
 * Fields count from 1 in currentField but from 0 in optionValues and fieldPositions, hence the - 1
 * in the subscripts.
 */
#include "parameter_screen.h"

#include <algorithm>
#include <string>

#include "ascii_case.h"
#include "filter_editor.h"
#include "frames.h"
#include "keys.h"
#include "pieces.h"
#include "program.h"
#include "prompt.h"
#include "settings.h"

namespace {

// End goes to this field in every program, whatever its number of fields.
constexpr int kEndField = 5;

int FieldCount(const Program& program) {
  return int(program.profile.fields.size());
}

// Fields count from 1, so a TextField() of 0 matches none of them; the second test keeps that true
// even if field is 0.
bool IsTextField(const Program& program, int field) {
  return field == program.profile.TextField() && field != 0;
}

// The field must be from 1 to FieldCount. The normal colour is set again at the end, so the
// highlight of the text field does not run on into what is printed next.
void WriteValue(Program& program, int field) {
  const RunState& s = program.state;
  const FieldPosition& at = s.fieldPositions[size_t(field - 1)];
  program.Colours(IsTextField(program, field) ? s.colours.highlight : s.colours.normal);
  program.screen.Locate(at.row, at.column);
  program.screen.Print(s.optionValues[size_t(field - 1)]);
  program.Colours(s.colours.normal);
}

// The blinking cursor alternates "_" with the current field's value.
void BlinkOnCurrentField(Program& program) {
  RunState& s = program.state;
  const FieldPosition& at = s.fieldPositions[size_t(s.currentField - 1)];
  s.blink.row = at.row;
  s.blink.column = at.column;
  s.blink.shown = "_";
  s.blink.hidden = s.optionValues[size_t(s.currentField - 1)];
}

// The values go on after the labels and StartBlink comes last, on a finished screen. All values
// are read from the state, so a redraw is enough to show the defaults after F9.
void Draw(Program& program) {
  const ProgramProfile& p = program.profile;
  const ColourScheme& c = program.state.colours;
  Screen& screen = program.screen;
  BoxedFrame(program);
  screen.Locate(4, 8);
  WritePieces(program, {{"Please fill in the following parameters:"}});
  screen.Locate(5, 8);
  WritePieces(program, {{"(use "}, {"arrows/TAB/Backspace/Home/End", true}, {" to navigate)"}});
  for (const OptionField& field : p.fields) {
    screen.Locate(field.row, field.labelColumn);
    WritePieces(program, field.label);
  }
  screen.Locate(21, 8);
  WritePieces(program,
              {{"Once the parameters are correct, Press "},
               {"<ENTER>", true},
               {" to "},
               {"Begin Processing", true},
               {"."}},
              c.HighlightBlink());
  screen.Locate(25, 1);
  WritePieces(program, {{p.parameterKeyLineLead},
                        {"<ESC>", true},
                        {"=Abort  "},
                        {"<F1>", true},
                        {"=Field Help  "},
                        {"<F5>", true},
                        {"=File Specs  "},
                        {"<F9>", true},
                        {"=Defaults  "},
                        {"<ENTER>", true},
                        {"=Start"}});
  for (int field = 1; field <= FieldCount(program); ++field) WriteValue(program, field);
  const RunState& s = program.state;
  const FieldPosition& at = s.fieldPositions[size_t(s.currentField - 1)];
  StartBlink(program, at.row, at.column, "_", s.optionValues[size_t(s.currentField - 1)]);
}

void FieldHelp(Program& program) {
  SectionScope scope(program, program.profile.sharedSection);
  // A profile may bring its own help, which is handed the field number; without one, a bare frame
  // stands until WaitOrAbort returns.
  if (program.profile.fieldHelp) {
    program.profile.fieldHelp(program, program.state.currentField);
    return;
  }
  PlainFrame(program);
  WaitOrAbort(program);
}

// Y or N on a yes/no field. The title sorter's "& to and" and "and to &" never both hold Y.
void SetYesNo(Program& program, const char* value) {
  RunState& s = program.state;
  const ProgramProfile& p = program.profile;
  // Only the filter's own editor may change the text field: a letter there would be removed
  // from every title.
  if (IsTextField(program, s.currentField)) return;
  s.optionValues[size_t(s.currentField - 1)] = value;
  // An exclusiveFieldA of 0 means there is no such pair. With the pair 3 and 4, Y on field 4 makes
  // other 3 and turns it to N, while Y on field 6 leaves other at 0. N is not passed on, so both
  // may hold N.
  if (value[0] == 'Y' && p.exclusiveFieldA != 0) {
    int other = s.currentField == p.exclusiveFieldA   ? p.exclusiveFieldB
                : s.currentField == p.exclusiveFieldB ? p.exclusiveFieldA
                                                      : 0;
    if (other != 0) {
      s.optionValues[size_t(other - 1)] = "N";
      // NextField rewrites only the field being left, so the partner's N has to be written here.
      WriteValue(program, other);
    }
  }
  NextField(program);
}

}  // namespace

void NextField(Program& program) {
  RunState& s = program.state;
  // Written before the cursor moves, because the blink may have left "_" in place of the value.
  // With 7 fields, field 7 is then followed by 1.
  WriteValue(program, s.currentField);
  s.currentField = s.currentField == FieldCount(program) ? 1 : s.currentField + 1;
  BlinkOnCurrentField(program);
}

void PreviousField(Program& program) {
  RunState& s = program.state;
  WriteValue(program, s.currentField);
  s.currentField = s.currentField == 1 ? FieldCount(program) : s.currentField - 1;
  BlinkOnCurrentField(program);
}

Choice ParameterScreen(Program& program) {
  SectionScope scope(program, section::kChecks);
  RunState& s = program.state;
  bool redraw = true;
  for (;;) {
    if (redraw) Draw(program);
    redraw = false;
    // Settled before the read, because it also decides whether a paste counts as typing or is
    // ignored.
    bool onText = IsTextField(program, s.currentField);
    std::string key =
        UpperAscii(ReadKeyBlinking(program, onText ? Paste::kTyped : Paste::kIgnored));
    int index;
    if (onText && !FilterCharactersOf(key).empty()) {
      int code = FilterEditor(program, key);
      WriteValue(program, s.currentField);
      BlinkOnCurrentField(program);
      // Looked up in the same table as a key, so what the editor returns can still move the
      // cursor, start or abort through the branches below.
      index = KeyIndex(s.keyTable, std::string(1, char(code)));
    } else if (keys::IsPaste(key)) {
      continue;  // nothing in it for the field
    } else {
      index = KeyIndex(s.keyTable, key);
    }
    using namespace key_index;
    if (index == kEsc) {
      return Choice::kAbort;
    } else if (index == kBackspace || MovesBack(index)) {
      PreviousField(program);
    } else if (MovesOn(index)) {
      NextField(program);
    } else if (index == kF1) {
      FieldHelp(program);
      redraw = true;
    } else if (index == kF5) {
      return Choice::kPaths;
    } else if (index == kF9) {
      SetDefaultOptions(program);
      redraw = true;
    } else if (index == kHome || index == kEnd) {
      // With 3 fields End goes to field 3, with 8 to field 5. NextField is not used here, so it is
      // the redraw that writes the old field's value back and moves the blink.
      s.currentField = index == kHome ? 1 : std::min(kEndField, FieldCount(program));
      redraw = true;
    } else if (index == kY) {
      SetYesNo(program, "Y");
    } else if (index == kN) {
      SetYesNo(program, "N");
    } else if (index == kEnter) {
      return Choice::kStart;
    }
  }
}

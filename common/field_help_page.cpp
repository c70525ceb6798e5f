/*
 * Builds a full screen of help from the caller's prompt and lines and the field's value in the
 * state, then waits.
 */
#include "field_help_page.h"

#include "frames.h"
#include "program.h"
#include "prompt.h"

void ShowFieldHelpPage(Program& program, int field, const std::string& prompt,
                       const std::vector<Pieces>& lines) {
  SectionScope scope(program, program.profile.sharedSection);
  const ColourScheme& colours = program.state.colours;
  Screen& s = program.screen;
  PlainFrame(program);
  // Fields are counted from 1 and the arrays from 0, so field must be at least 1.
  const OptionField& at = program.profile.fields[size_t(field - 1)];
  program.Colours(colours.highlight);
  s.Locate(at.row, at.labelColumn);
  s.PrintLine(prompt + program.state.optionValues[size_t(field - 1)] + ">");
  program.Colours(colours.normal);
  s.PrintLine();
  for (const Pieces& line : lines) {
    WritePieces(program, line);
    s.PrintLine();
  }
  WaitOrAbort(program);
}

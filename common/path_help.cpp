/*
 * Prints one page of help from top to bottom: first the lines the program's profile supplies, then
 * text common to the programs, alternating between highlighted and normal blocks. It takes over
 * the screen and restores nothing, so the path screen commits its field before the call and asks
 * for a redraw after it.
 */
#include "path_help.h"

#include <string>

#include "frames.h"
#include "program.h"
#include "prompt.h"

void PathHelpPage(Program& program) {
  SectionScope scope(program, program.profile.sharedSection);
  const ColourScheme& c = program.state.colours;
  Screen& s = program.screen;
  // Sets the colours once for a whole block, so each call decides its own and does not depend on
  // the one before. An empty string in the list gives a blank line.
  auto lines = [&](const ColourPair& colours, std::initializer_list<const char*> texts) {
    program.Colours(colours);
    for (const char* text : texts) s.PrintLine(text);
  };
  PlainFrame(program);
  for (const std::string& line : program.profile.pathHelpLines) s.PrintLine(line);
  s.PrintLine();
  lines(c.highlight,
        {"C:\\MM\\       - Might be the location of your Meal-Master (tm) 8.0x database     ",
         ".\\           - Designates the current directory, perhaps for output             "});
  lines(c.normal,
        {"", "You can process up to 90 databases. The database window will dynamically grow",
         "as you add more paths. Use the following keys to navigate this screen:", ""});
  lines(c.highlight,
        {"Arrow Keys, TAB/Back TAB - Move between each database path specification        ",
         "Backspace                - Edit a current entry or move to the previous entry   ",
         "Home/End                 - Go to the first/last entry                           ",
         "Page Up/Page Down        - Go to the previous/next page of entries              ",
         "Insert/Delete            - Insert or Delete an entry at the current position    "});
  lines(c.normal,
        {"", "When you have input your path entries, Press <F5> to continue with the program."});
  WaitOrAbort(program);
}

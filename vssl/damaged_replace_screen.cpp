/*
 * Explains the expected layout of a VSSL.REP record to the user, one screen line per array entry,
 * below a plain frame.
 */
#include "damaged_replace_screen.h"

#include "frames.h"
#include "program.h"

void ShowDamagedReplaceList(Program& program) {
  // The columns described add up to 26 bytes: 11 + 1 + 11 + 1 + 2. Each name is as wide as a
  // CategorySlot.
  static constexpr const char* kLines[] = {
      "The VSSL.REP file is corrupted. If you've editted it please be sure that",
      "no added spaces or odd characters have been added. Ensure that the , and .",
      "characters are in the proper positions. The record format is:",
      "",
      "Cols 01-11 - Old Category Name",
      "Col  12    - delimitting comma",
      "Cols 13-23 - New Category Name",
      "Col  24    - delimitting period",
      "Cols 25-26 - carriage return/line feed (not seen in ascii editors).",
      "",
      "Otherwise, the only alternative is to delete the VSSL.REP file and re-run VSSL.",
      "",
  };
  PlainFrame(program);
  for (const char* line : kLines) program.screen.PrintLine(line);
}

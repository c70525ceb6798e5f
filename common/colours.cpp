/*
 * Resets the program's colour scheme to its defaults, then lays up to eight bytes of the colour
 * file over it, one per number. Without a file the defaults stand.
 */
#include "colours.h"

#include "program.h"

void LoadColours(Program& program) {
  ColourScheme& scheme = program.state.colours;
  scheme = ColourScheme{};
  const std::string name = "colors.mmf";
  auto length = program.files.FileLength(name);
  if (!length) return;
  if (*length == 0) {
    program.files.Delete(name);
    return;
  }
  unsigned char bytes[8];
  auto file = program.files.Open(name, OpenMode::kRead);
  size_t got = file->ReadAt(0, bytes, sizeof bytes);
  file->Close();
  int* slots[8] = {&scheme.normal.foreground,    &scheme.normal.background,
                   &scheme.spare.foreground,     &scheme.spare.background,
                   &scheme.highlight.foreground, &scheme.highlight.background,
                   &scheme.bar.foreground,       &scheme.bar.background};
  // Three bytes, for example, set both normal colours and the spare foreground, and the other five
  // numbers stay as they were.
  for (size_t i = 0; i < got; ++i) *slots[i] = bytes[i];
}

// colors.mmf of any length and any bytes through the start-up of a program.
#include <string>

#include "fuzz_check.h"
#include "fuzz_target.h"
#include "gmlw_profile.h"
#include "memory_file_system.h"
#include "scripted_run.h"

namespace {

void CheckColours(const TextCell& cell, int foreground, int background) {
  FUZZ_CHECK(cell.foreground == foreground % 32);
  FUZZ_CHECK(cell.background == background % 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ProgramProfile profile = GmlwProfile();
  std::string input(reinterpret_cast<const char*>(data), size);
  MemoryFileSystem files;
  files.WriteFile("colors.mmf", input);
  ScriptedTerminal terminal;
  terminal.Key(keys::kEsc);
  ScriptedOutcome outcome = RunScripted(profile, files, terminal);
  FUZZ_CHECK(!outcome.scriptRanOut && !outcome.recovered);
  FUZZ_CHECK(outcome.status == 0);

  // An empty file is deleted; any other is only read.
  FUZZ_CHECK(files.ReadFile("colors.mmf") ==
             (input.empty() ? std::nullopt : std::optional<std::string>(input)));

  // Each of the first eight bytes is a colour number; missing ones keep their defaults.
  int colour[8] = {7, 0, 7, 0, 15, 0, 0, 7};
  for (size_t i = 0; i < size && i < 8; ++i) colour[i] = data[i];
  const std::vector<TextFrame>& frames = terminal.Frames();
  FUZZ_CHECK(frames.size() >= 2);
  const TextFrame& title = frames.front();
  CheckColours(title[0][0], colour[0], colour[1]);                                 // outer box
  CheckColours(title[3][size_t(profile.bannerColumn - 1)], colour[4], colour[5]);  // banner
  CheckColours(title[23][17], colour[4], colour[5]);                               // the prompt
  const TextFrame& last = frames.back();
  CheckColours(last[0][0], colour[6], colour[7]);  // the header bar of the closing frame
  CheckColours(last[3][0], colour[0], colour[1]);
  for (const TextRow& row : last)
    for (const TextCell& cell : row) FUZZ_CHECK(cell.foreground < 32 && cell.background < 8);
  return 0;
}

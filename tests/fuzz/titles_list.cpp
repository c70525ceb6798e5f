// TMP001.SRT of any bytes written out as TITLES.TXT, in the duplicate finder's form (its option
// lines first) or the title sorter's, with a line count that may disagree with the file (a
// stale sorted file): one list line per work-file line, whatever its length, and the last
// progress figures as the pictures give them.
//
// Input: flags, a count, then the sorted work file.
#include "titles_list.h"

#include <string>
#include <vector>

#include "gmlw_options.h"
#include "formats.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "fuzz_target.h"
#include "gmlw_profile.h"
#include "list_line_model.h"
#include "memory_file_system.h"
#include "program.h"
#include "report_head.h"
#include "scripted_run.h"
#include "scripted_terminal.h"
#include "sorted_file.h"
#include "worker_pool.h"

namespace {

const char* OptionValue(unsigned choice) {
  static const char* const kValues[] = {"Y", "N", "", "y"};
  return kValues[choice % 4];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ProgramProfile profile = GmlwProfile();
  FuzzInput in(data, size);
  unsigned flags = in.Byte();
  unsigned extra = in.Byte();
  std::string sorted = in.Rest();
  std::vector<std::string> lines = TextLines(sorted);

  std::vector<std::string> before;
  if (flags & 1) {
    GmlwOptions options;
    options.ignoreSpecial = OptionValue(extra);
    options.ignoreNumerics = OptionValue(extra >> 2);
    options.includeSubsets = OptionValue(extra >> 4);
    options.includeFlagged = OptionValue(extra >> 6);
    before = OptionLines(options);
  }
  long long count = (long long)lines.size();
  switch (flags >> 1 & 3) {
    case 1:
      count = 0;
      break;
    case 2:
      count /= 2;
      break;
    case 3:
      count += extra;
      break;
    default:
      break;
  }
  bool outputFolder = flags & 8;

  MemoryFileSystem files;
  files.WriteFile("TMP001.SRT", sorted);
  if (outputFolder) files.MakeFolder("OUT");
  ScriptedTerminal terminal;
  Program program(profile, terminal, files);
  program.state.outputPath = outputFolder ? "OUT\\" : ".\\";
  WorkerPool pool(2);
  SortedFile sortedFile(files, "TMP001.SRT", lines.size());
  WriteTitlesList(program, before, count, sortedFile, pool);

  std::string want;
  for (const std::string& line : before) want += line + "\r\n";
  want += "Title" + std::string(56, ' ') + "Number Database\r\n";
  want += "-----" + std::string(56, ' ') + "------ --------\r\n\r\n";
  for (const std::string& line : lines) want += ModelListLine(line) + "\r\n";
  FUZZ_CHECK(files.ReadFile(outputFolder ? "OUT/TITLES.TXT" : "TITLES.TXT") == want);
  FUZZ_CHECK(files.ReadFile("TMP001.SRT") == sorted);

  if (!lines.empty()) {
    double saved = double(lines.size());
    std::string shown = FormatPicture("#,###,###", saved);
    FUZZ_CHECK(program.screen.Text(11, 43, int(shown.size())) == shown);
    std::string percent = FormatPicture("###.##%", count > 0 ? saved * 100 / double(count) : 0);
    FUZZ_CHECK(program.screen.Text(12, 46, int(percent.size())) == percent);
  }
  return 0;
}

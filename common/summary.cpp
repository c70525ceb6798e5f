/*
 * Puts a run's closing lines on the screen and reports them to the terminal, which gets the
 * figures as one JSON object instead where that form is chosen.
 */
#include "summary.h"

#include "ascii_case.h"
#include "dos_path.h"
#include "frames.h"
#include "json_summary.h"
#include "program.h"

std::string SummaryFileName(const Program& program, const std::string& fileName) {
  const std::string& output = program.state.outputPath;
  // No separator is added, so the path must end in one: "c:\out\" and "A.TXT" give "C:\OUT\A.TXT".
  bool currentFolder = output.size() >= 2 && output[0] == '.' && IsPathSeparator(output[1]);
  return currentFolder ? fileName : UpperAscii(output) + fileName;
}

void ShowSummary(Program& program, std::vector<std::string> lines, const FiguresOfRun& figures) {
  PlainFrame(program);
  const bool json = program.options.summary == SummaryForm::kJson;
  if (program.options.dryRun) lines.insert(lines.end(), {"", kDryRunLine});
  for (const std::string& line : lines) {
    program.screen.PrintLine(line);
    if (!json && !line.empty()) program.terminal.ReportSummary(line);
  }
  if (json) {
    RunFigures made;
    figures(made);
    program.terminal.ReportSummary(SummaryJson(program, made));
  }
  program.Show();
}

#include "titles_list.h"

#include "file_system.h"
#include "frames.h"
#include "program.h"
#include "progress_panel.h"
#include "text_file.h"
#include "work_file.h"
#include "work_file_line.h"

namespace {

ProgressLayout TitlesListLayout() {
  ProgressLayout layout;
  layout.counterLabel = "Saving sorted titles list: ";
  layout.colonColumn = 40;
  layout.countColumn = 43;
  layout.percentColumn = 46;
  layout.boxRight = 54;
  layout.alwaysSingle = true;
  return layout;
}

}  // namespace

void WriteTitlesList(Program& program, const std::vector<std::string>& linesBefore,
                     long long workFileTitleCount) {
  long long titlesSaved = 0;
  PlainFrame(program);
  // The sorted file is opened first, so a missing one stops the list before an old TITLES.TXT
  // is cut.
  TextReader sorted(program.files.Open(kSortedWorkFileName, OpenMode::kRead));
  TextWriter list(program.files.Open(program.state.outputPath + "TITLES.TXT", OpenMode::kWrite));
  for (const std::string& line : linesBefore) list.WriteLine(line);
  list.WriteLine("Title" + std::string(56, ' ') + "Number Database");
  list.WriteLine("-----" + std::string(56, ' ') + "------ --------");
  list.WriteLine();

  program.terminal.ReportStep("Saving the sorted titles list in " + program.state.outputPath +
                              "TITLES.TXT");
  ProgressPanel panel(program, TitlesListLayout());
  panel.ShowLabels();

  std::string workLine;
  std::string listLine;
  while (!sorted.AtEnd()) {
    ++titlesSaved;
    // An empty work file has no denominator; the figures are not shown then anyway.
    double percent =
        workFileTitleCount > 0 ? double(titlesSaved) * 100 / double(workFileTitleCount) : 0;
    panel.Update(titlesSaved, percent);
    sorted.ReadLine(workLine);
    listLine.clear();
    AppendListReportLine(listLine, workLine);
    list.WriteLine(listLine);
  }
  sorted.Close();
  list.Close();
}

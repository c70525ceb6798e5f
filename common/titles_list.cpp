#include "titles_list.h"

#include "block_text_writer.h"
#include "file_names.h"
#include "file_system.h"
#include "frames.h"
#include "program.h"
#include "progress_panel.h"
#include "report_line.h"
#include "sorted_lines.h"
#include "text_blocks.h"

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

// The lines before the list proper: linesBefore and the heading, each ended by CR LF.
std::string ListHead(const std::vector<std::string>& linesBefore) {
  std::string head;
  for (const std::string& line : linesBefore) head += line + "\r\n";
  for (const std::string& line : ReportHeading("Title")) head += line + "\r\n";
  head += "\r\n";
  return head;
}

void ReportSaving(Program& program) {
  program.terminal.ReportStep("Saving the sorted titles list in " +
                              OutputFile(program, kTitlesListFileName));
}

// An empty work file has no denominator; the figures are not shown then anyway.
double Share(long long saved, long long total) {
  return total > 0 ? double(saved) * 100 / double(total) : 0;
}

}  // namespace

void WriteTitlesList(Program& program, const std::vector<std::string>& linesBefore,
                     long long workFileTitleCount, SortedLines& sorted, WorkerPool& pool) {
  long long titlesSaved = 0;
  PlainFrame(program);
  std::unique_ptr<TextBlocks> lines = sorted.Blocks(pool, LineForm::kTitlesList);
  BlockTextWriter list(
      program.files.Open(OutputFile(program, kTitlesListFileName), OpenMode::kWrite), pool);
  list.Write(ListHead(linesBefore));

  ReportSaving(program);
  ProgressPanel panel(program, TitlesListLayout());
  panel.ShowLabels();
  std::string_view text;
  size_t count = 0;
  while (lines->Next(text, count)) {
    // The figures as they stand before the block's last line is written.
    titlesSaved += (long long)count;
    panel.Update(titlesSaved, Share(titlesSaved, workFileTitleCount));
    list.Write(text);
  }
  list.Close();
}
